#pragma once
// What a content check found, one line per problem: "where: field: what". `where` is the
// content path of the file as the game names it ("StageData/AB_Stage_NewLeveling/StageData_12",
// "Scenes/GameScene"), so a line says which file to open and which field to fix.
#include <string>
#include <vector>

namespace app {

class ContentProblems {
public:
    // The assets folder, cut from the file names in loader messages.
    void SetAssetsRoot(std::string root);

    // `field` may be empty for a problem of the whole file.
    void Add(const std::string& where, const std::string& field, const std::string& what);
    // A loader's own message, which already names the file, the object and the field. It
    // gets `where` in front only when it does not start with it.
    void AddLoadError(const std::string& where, const std::string& message);

    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }
    size_t size() const { return lines_.size(); }

private:
    std::string root_;
    std::vector<std::string> lines_;
};

}  // namespace app
