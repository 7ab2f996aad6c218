#pragma once
// Content by path: "StageData/AB_Stage_NewLeveling/StageData_12" names
// assets/StageData/AB_Stage_NewLeveling/StageData_12.json. Loaded once, then cached.
// Records and other assets are JSON objects {"$type": "StageData", field: value, ...};
// templates are object JSON (see ObjectBuilder.h).
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeInfo.h"

namespace bh {

class Resources {
public:
    // nullptr (with the reason in the log) when the path is refused, the file is missing or
    // the content is wrong.
    template <class T>
    static T* Load(const std::string& path) {
        return static_cast<T*>(Load(path, T::StaticType()));
    }
    static Object* Load(const std::string& path, const TypeInfo& type);
    static Object* Load(const std::string& path, const TypeInfo& type, std::string& error);

    // Paths are relative to the assets root: absolute paths, "..", "." and empty segments,
    // backslashes and control characters are refused.
    static bool CheckPath(std::string_view path, std::string& why);
    // The file a path names, or "" when the path is refused or leaves the root through a
    // link. `extension` is added (".json" unless given).
    static std::string FileFor(std::string_view path, std::string& why,
                               std::string_view extension = ".json");

    // The path a cached asset or template was loaded from; "" for anything else.
    static std::string PathOf(const Object* object);

    // Forgets every cached asset (templates stay until the world ends).
    static void UnloadUnused();

    // Assets of `type` (or a type derived from it) may also come from a file of their own
    // format ("Sprites/Star" from Sprites/Star.png) when no JSON names them. The loader gets
    // the content path and the file, and answers an object the cache will own.
    using FileLoader = Object* (*)(const std::string& path, const std::string& file,
                                   std::string& error);
    static void RegisterFileLoader(const TypeInfo& type, std::string extension, FileLoader loader);
};

}  // namespace bh
