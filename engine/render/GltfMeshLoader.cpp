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

// tinygltf reads the lifted data through these, as if each payload were a file beside the
// mesh; nothing else can be opened.
tinygltf::FsCallbacks LiftedFiles(const gltf::Lifted* file) {
    tinygltf::FsCallbacks fs{};
    fs.FileExists = [](const std::string& path, void* user) {
        const long k = gltf::LiftedIndex(path);
        return k >= 0 &&
               static_cast<size_t>(k) < static_cast<const gltf::Lifted*>(user)->payloads.size();
    };
    fs.ExpandFilePath = [](const std::string& path, void*) { return path; };
    fs.ReadWholeFile = [](std::vector<unsigned char>* out, std::string* err,
                          const std::string& path, void* user) {
        const auto* lifted = static_cast<const gltf::Lifted*>(user);
        const long k = gltf::LiftedIndex(path);
        if (k < 0 || static_cast<size_t>(k) >= lifted->payloads.size()) {
            if (err) *err = "not an embedded buffer";
            return false;
        }
        *out = gltf::DecodeBase64(lifted->payloads[static_cast<size_t>(k)]);
        return true;
    };
    fs.WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&,
                           void*) { return false; };
    fs.user_data = const_cast<gltf::Lifted*>(file);
    return fs;
}

}  // namespace

std::unique_ptr<Mesh> GltfMeshLoader::Parse(const std::string& text, std::string& error) {
    const gltf::Lifted lifted = gltf::LiftEmbedded(text);
    if (!gltf::CheckEmbedded(lifted, error)) return nullptr;
    tinygltf::TinyGLTF reader;
    reader.SetImageLoader(&IgnoreImage, nullptr);
    reader.SetFsCallbacks(LiftedFiles(&lifted));
    tinygltf::Model model;
    std::string err, warn;
    bool ok = false;
    try {
        ok = reader.LoadASCIIFromString(&model, &err, &warn, lifted.json.data(),
                                        static_cast<unsigned int>(lifted.json.size()), "");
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
