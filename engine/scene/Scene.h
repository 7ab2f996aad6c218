#pragma once
#include <string>
#include <vector>

namespace bh {

class GameObject;

// A set of root objects that is loaded and unloaded as one.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

    const std::string& name() const { return name_; }
    // Index in the build list; -1 for scenes made in code and for the survivors' scene.
    int buildIndex() const { return buildIndex_; }
    // In creation order.
    const std::vector<GameObject*>& rootObjects() const { return roots_; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    friend class Object;
    friend class CloneBuilder;
    friend class ObjectBuilder;
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);

    std::string name_;
    int buildIndex_;
    std::vector<GameObject*> roots_;
};

}  // namespace bh
