#pragma once
// Small glTF files written by the tests: one embedded buffer holding every accessor's bytes,
// a buffer view per accessor, and the document as JSON the test may still change before
// taking its text.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace bh::test {

inline std::string Base64(const std::string& bytes) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 |
                           uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += k[(v >> s) & 63];
    }
    if (i < bytes.size()) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += k[(v >> 18) & 63];
        out += k[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? k[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

class GltfWriter {
public:
    // glTF component types.
    static constexpr int kU8 = 5121, kU16 = 5123, kU32 = 5125, kFloat = 5126;

    GltfWriter() {
        doc = {{"asset", {{"version", "2.0"}}},
               {"scene", 0},
               {"scenes", {{{"nodes", {0}}}}},
               {"nodes", {{{"mesh", 0}}}},
               {"meshes", {{{"primitives", nlohmann::json::array()}}}},
               {"accessors", nlohmann::json::array()},
               {"bufferViews", nlohmann::json::array()}};
    }

    // An accessor of `type` ("VEC3", ...) over the values, stored as `component`.
    template <class T>
    int Add(const std::vector<T>& values, const char* type, int component,
            bool normalized = false) {
        while (bytes_.size() % 4) bytes_ += '\0';
        const size_t offset = bytes_.size();
        bytes_.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
        const int per = type[0] == 'S' ? 1 : type[3] - '0';
        doc["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}});
        nlohmann::json a = {{"bufferView", doc["bufferViews"].size() - 1},
                            {"componentType", component},
                            {"count", values.size() / per},
                            {"type", type}};
        if (normalized) a["normalized"] = true;
        doc["accessors"].push_back(a);
        return static_cast<int>(doc["accessors"].size() - 1);
    }
    int Positions(const std::vector<float>& xyz) { return Add(xyz, "VEC3", kFloat); }

    // A primitive of mesh 0 with these attributes ({"POSITION": 0, ...}).
    nlohmann::json& Primitive(nlohmann::json attributes) {
        doc["meshes"][0]["primitives"].push_back({{"attributes", std::move(attributes)}});
        return doc["meshes"][0]["primitives"].back();
    }

    std::string Text() {
        doc["buffers"] = {{{"byteLength", bytes_.size()},
                           {"uri", "data:application/octet-stream;base64," + Base64(bytes_)}}};
        return doc.dump();
    }

    nlohmann::json doc;

private:
    std::string bytes_;
};

// A file of one triangle, with NORMAL and float VEC3 COLOR_0 per corner when given.
inline std::string TriangleFile(const std::vector<float>& normals = {},
                                const std::vector<float>& colours = {}) {
    GltfWriter w;
    nlohmann::json attributes = {{"POSITION", w.Positions({0, 0, 0, 1, 0, 0, 0, 1, 0})}};
    if (!normals.empty()) attributes["NORMAL"] = w.Positions(normals);
    if (!colours.empty()) attributes["COLOR_0"] = w.Add(colours, "VEC3", GltfWriter::kFloat);
    w.Primitive(attributes);
    return w.Text();
}

}  // namespace bh::test
