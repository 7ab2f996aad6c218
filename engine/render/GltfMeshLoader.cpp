#include "engine/render/GltfMeshLoader.h"

#include "engine/platform/FileSystem.h"
#include "engine/render/Mesh.h"
#include "engine/render/detail/GltfEmbedded.h"
#include "engine/render/detail/GltfScene.h"
#include "engine/render/detail/TinyGltf.h"
#include "engine/resources/Resources.h"

namespace bh {
namespace {

// Images are never used: they are skipped rather than decoded.
bool IgnoreImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
                 const unsigned char*, int, void*) {
    return true;
}

// tinygltf's messages end in newlines and may run long.
std::string Tidy(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    for (char& c : s) {
        if (c == '\n') c = ' ';
    }
    if (s.size() > 200) s = s.substr(0, 200) + "...";
    return s;
}

}  // namespace

std::unique_ptr<Mesh> GltfMeshLoader::Parse(const std::string& text, std::string& error) {
    if (!gltf::CheckEmbedded(text, error)) return nullptr;
    tinygltf::TinyGLTF reader;
    reader.SetImageLoader(&IgnoreImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    bool ok = false;
    try {
        ok = reader.LoadASCIIFromString(&model, &err, &warn, text.data(),
                                        static_cast<unsigned int>(text.size()), "");
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (!ok) {
        error = "not a glTF file we can read (" + Tidy(err.empty() ? "no reason given" : err) + ")";
        return nullptr;
    }
    auto mesh = std::make_unique<Mesh>();
    if (!gltf::MergeDefaultScene(model, *mesh, error)) return nullptr;
    mesh->MarkChanged();
    return mesh;
}

Object* GltfMeshLoader::LoadFile(const std::string& path, const std::string& file,
                                 std::string& error) {
    std::string why;
    const auto text = fs::ReadFile(file, why);
    if (!text) {
        error = "cannot read " + file + ": " + why;
        return nullptr;
    }
    std::unique_ptr<Mesh> mesh = Parse(*text, error);
    if (!mesh) {
        error = file + ": " + error;
        return nullptr;
    }
    mesh->name = path;
    mesh->assetPath = path;
    return mesh.release();
}

namespace {

const bool g_gltfMeshes = [] {
    Resources::RegisterFileLoader(Mesh::StaticType(), ".gltf", &GltfMeshLoader::LoadFile);
    return true;
}();

}  // namespace

}  // namespace bh
