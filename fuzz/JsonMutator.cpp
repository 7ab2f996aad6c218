#include "fuzz/JsonMutator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/TypeInfo.h"
#include "fuzz/FuzzSupport.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace bh::fuzz {
namespace {

using Json = nlohmann::json;
// Not a small LCG: its consecutive draws are tied together, and each edit takes several.
using Rng = std::mt19937;

// Copying or writing a JSON value recurses; deeper inputs are left to byte mutations so the
// mutator never overflows its own stack.
constexpr int kMaxEditDepth = 300;
constexpr size_t kMaxNodes = 50000;
constexpr const char* kNestMarker = "\x01nest\x01";

const char* const kObjectKeys[] = {"name",       "tag",      "layer",    "active",   "p",
                                   "r",          "s",        "position", "rotation", "scale",
                                   "components", "children", "prefab",   "set",      "comment"};

// Boundary values of the types fields end up in, and a few that content really uses.
const double kNumbers[] = {0,
                           1,
                           -1,
                           2,
                           8,
                           31,
                           32,
                           64,
                           255,
                           256,
                           1000,
                           65536,
                           2147483647.0,
                           2147483648.0,
                           -2147483648.0,
                           -2147483649.0,
                           4294967296.0,
                           9223372036854775807.0,
                           18446744073709551615.0,
                           2e9,
                           1e10,
                           1e20,
                           1e38,
                           3.5e38,
                           1e308,
                           -1e308,
                           0.5,
                           -0.5,
                           1.5,
                           1e-45,
                           1e-320,
                           60};

struct Words {
    std::vector<std::string> paths;  // content paths, templates first among them
    std::vector<std::string> templates;
    std::vector<const TypeInfo*> types;
    std::vector<const TypeInfo*> components;
    std::vector<std::string> layers;
};

Words MakeWords() {
    namespace stdfs = std::filesystem;
    Words w;
    const std::string& root = AssetsRoot();
    std::error_code ec;
    for (auto it = stdfs::recursive_directory_iterator(root, ec);
         !ec && it != stdfs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const stdfs::path rel = it->path().lexically_relative(root);
        const std::string ext = rel.extension().string();
        if (ext != ".json" && ext != ".png") continue;
        std::string path = stdfs::path(rel).replace_extension().generic_string();
        if (path.rfind("Prefabs/", 0) == 0) w.templates.push_back(path);
        w.paths.push_back(std::move(path));
    }
    // The template under test, by its own path (template targets write it there).
    w.templates.push_back("Prefabs/Fuzz/Input");
    w.paths.push_back("Prefabs/Fuzz/Input");
    std::sort(w.paths.begin(), w.paths.end());
    std::sort(w.templates.begin(), w.templates.end());
    for (const TypeInfo* t : TypeRegistry::All()) {
        w.types.push_back(t);
        if (t->IsA(Component::StaticType())) w.components.push_back(t);
    }
    for (int i = 0; i < Layers::kCount; ++i) {
        if (!Layers::LayerToName(i).empty()) w.layers.push_back(Layers::LayerToName(i));
    }
    return w;
}

const Words& W() {
    static const Words words = MakeWords();
    return words;
}

template <class T>
const T& Pick(const std::vector<T>& v, Rng& rng) {
    return v[rng() % v.size()];
}

bool Chance(Rng& rng, unsigned oneIn) {
    return rng() % oneIn == 0;
}

// A template path for "prefab" or {"asset": ...}: often the input's own, since a file that
// names itself (directly or through another) is the cycle a loader has to catch.
const std::string& TemplatePath(Rng& rng) {
    static const std::string self = "Prefabs/Fuzz/Input";
    return Chance(rng, 8) ? self : Pick(W().templates, rng);
}

Json Number(Rng& rng) {
    if (Chance(rng, 4)) return static_cast<int>(rng() % 200) - 100;
    const double v = kNumbers[rng() % std::size(kNumbers)];
    // Whole values as integers where JSON's integers reach, as content writes them.
    if (v == std::floor(v) && std::fabs(v) < 9.2e18) return static_cast<int64_t>(v);
    return v;
}

std::string Word(Rng& rng) {
    switch (rng() % 6) {
        case 0:
            return Pick(W().paths, rng);
        case 1:
            return Pick(W().types, rng)->name();
        case 2:
            return W().layers.empty() ? "Default" : Pick(W().layers, rng);
        case 3:
            return "#" + std::string(rng() % 2 ? "FF8800" : "12345678");
        case 4:
            return std::string(rng() % 64, static_cast<char>('a' + rng() % 26));
        default:
            return "";
    }
}

Json Floats(Rng& rng, size_t n) {
    Json a = Json::array();
    for (size_t i = 0; i < n; ++i) a.push_back(Chance(rng, 3) ? Number(rng) : Json(0.5));
    return a;
}

Json AnyValue(Rng& rng, int depth = 0);

Json FieldsOf(const TypeInfo& type, Rng& rng, int depth);

// A value of the kind a field takes (or a wrong one now and then: content gets those too).
Json ValueFor(const FieldInfo& f, Rng& rng, int depth) {
    if (Chance(rng, 8) || depth > 3) return AnyValue(rng, depth + 1);
    switch (f.kind) {
        case FieldKind::Bool:
            return Chance(rng, 2);
        case FieldKind::Int:
        case FieldKind::Enum:
        case FieldKind::Float:
            return Number(rng);
        case FieldKind::String:
            return Word(rng);
        case FieldKind::Vector2:
            return Floats(rng, 2);
        case FieldKind::Vector3:
            return Floats(rng, 3);
        case FieldKind::Quaternion:
            return Floats(rng, 3 + rng() % 2);
        case FieldKind::Color:
            return Chance(rng, 2) ? Json(Word(rng)) : Floats(rng, 3 + rng() % 2);
        case FieldKind::ObjectRef:
            if (Chance(rng, 2)) return Json{{"asset", TemplatePath(rng)}};
            return Chance(rng, 4) ? Json(nullptr) : Json("Root/Child");
        case FieldKind::AssetRef:
            return Pick(W().paths, rng);
        case FieldKind::List: {
            // "list<Inner>": a registered struct inside gets its own fields.
            const std::string name = f.typeName();
            const std::string inner = name.size() > 6 ? name.substr(5, name.size() - 6) : "";
            Json a = Json::array();
            const size_t n = rng() % 4;
            for (size_t i = 0; i < n; ++i) {
                const TypeInfo* t = TypeRegistry::Find(inner);
                a.push_back(t ? FieldsOf(*t, rng, depth + 1) : AnyValue(rng, depth + 1));
            }
            return a;
        }
        case FieldKind::Struct: {
            const TypeInfo* t = TypeRegistry::Find(f.typeName());
            return t ? FieldsOf(*t, rng, depth + 1) : Json::object();
        }
    }
    return nullptr;
}

Json FieldsOf(const TypeInfo& type, Rng& rng, int depth) {
    Json o = Json::object();
    const std::vector<const FieldInfo*> fields = type.AllFields();
    if (fields.empty()) return o;
    const size_t n = 1 + rng() % 3;
    for (size_t i = 0; i < n; ++i) {
        const FieldInfo* f = Pick(fields, rng);
        o[f->name] = ValueFor(*f, rng, depth);
    }
    return o;
}

Json MakeComponent(Rng& rng) {
    const TypeInfo* t = Pick(W().components, rng);
    Json c = Chance(rng, 2) ? FieldsOf(*t, rng, 1) : Json::object();
    c["type"] = t->name();
    return c;
}

Json AnyValue(Rng& rng, int depth) {
    switch (rng() % (depth > 2 ? 5 : 7)) {
        case 0:
            return nullptr;
        case 1:
            return Chance(rng, 2);
        case 2:
            return Number(rng);
        case 3:
            return Word(rng);
        case 4:
            return Floats(rng, rng() % 5);
        case 5:
            return Json{{"asset", TemplatePath(rng)}};
        default:
            return Json{{"name", "Child"}, {"components", Json::array({MakeComponent(rng)})}};
    }
}

// A value for one of ObjectBuilder's object keys.
Json ObjectKeyValue(const std::string& key, Rng& rng) {
    if (Chance(rng, 8)) return AnyValue(rng);
    if (key == "layer") {
        if (Chance(rng, 2) && !W().layers.empty()) return Pick(W().layers, rng);
        return Number(rng);
    }
    if (key == "active") return Chance(rng, 2);
    if (key == "p" || key == "position" || key == "s" || key == "scale") {
        return Chance(rng, 3) ? Number(rng) : Floats(rng, 3);
    }
    if (key == "r" || key == "rotation") return Floats(rng, 3 + rng() % 2);
    if (key == "components") return Json::array({MakeComponent(rng)});
    if (key == "children") return Json::array({Json{{"name", "Child"}}});
    if (key == "prefab") return TemplatePath(rng);
    if (key == "set") {
        const TypeInfo* t = Pick(W().components, rng);
        const std::string target = Chance(rng, 3) ? "Child:" + t->name() : t->name();
        return Json{{target, FieldsOf(*t, rng, 1)}};
    }
    return Word(rng);
}

struct Node {
    Json* value;
    Json* parent;
    int depth;
};

// Every node, walked with a list; false when the input is too deep to edit safely.
bool Collect(Json& root, std::vector<Node>& out) {
    std::vector<Node> pending{{&root, nullptr, 0}};
    while (!pending.empty()) {
        const Node n = pending.back();
        pending.pop_back();
        if (n.depth > kMaxEditDepth || out.size() > kMaxNodes) return false;
        out.push_back(n);
        if (n.value->is_structured()) {
            for (Json& child : *n.value) pending.push_back({&child, n.value, n.depth + 1});
        }
    }
    return true;
}

const TypeInfo* NamedType(const Json& o) {
    for (const char* key : {"type", "$type"}) {
        auto it = o.find(key);
        if (it != o.end() && it->is_string()) return TypeRegistry::Find(it->get<std::string>());
    }
    return nullptr;
}

void RemoveFromParent(const Node& n) {
    if (!n.parent) return;
    if (n.parent->is_object()) {
        for (auto it = n.parent->begin(); it != n.parent->end(); ++it) {
            if (&*it == n.value) {
                n.parent->erase(it);
                return;
            }
        }
    } else if (n.parent->is_array()) {
        const auto index = static_cast<size_t>(n.value - &(*n.parent)[0]);
        n.parent->erase(index);
    }
}

std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// `node` wrapped in `levels` objects, each the only child of the one around it, written as
// text: a value that deep could not be copied or written by the JSON library without
// recursing as deep.
std::string Nested(const std::string& inner, size_t levels) {
    static const std::string open = "{\"children\":[";
    static const std::string close = "]}";
    std::string out;
    out.reserve(levels * (open.size() + close.size()) + inner.size());
    for (size_t i = 0; i < levels; ++i) out += open;
    out += inner;
    for (size_t i = 0; i < levels; ++i) out += close;
    return out;
}

// One structural edit; answers the new text, or "" when nothing was changed.
std::string Edit(Json& doc, Rng& rng) {
    std::vector<Node> nodes;
    if (!Collect(doc, nodes)) return "";
    const unsigned op = rng() % 9;
    // A value edit picks among the values: most nodes of content are objects and lists.
    std::vector<Node> scalars;
    if (op == 0) {
        for (const Node& node : nodes) {
            if (node.value->is_primitive()) scalars.push_back(node);
        }
    }
    const Node& n = scalars.empty() ? Pick(nodes, rng) : Pick(scalars, rng);
    Json& v = *n.value;
    switch (op) {
        case 0:  // a value to a boundary number or a real name
            if (v.is_number()) {
                v = Number(rng);
            } else if (v.is_string()) {
                v = Word(rng);
            } else if (v.is_boolean()) {
                v = !v.get<bool>();
            } else {
                v = AnyValue(rng);
            }
            break;
        case 1:
        case 2: {  // a field the object's type has, or an object key
            if (!v.is_object()) {
                v = Number(rng);
                break;
            }
            if (const TypeInfo* t = NamedType(v); t && !Chance(rng, 4)) {
                const std::vector<const FieldInfo*> fields = t->AllFields();
                if (!fields.empty()) {
                    const FieldInfo* f = Pick(fields, rng);
                    v[f->name] = ValueFor(*f, rng, 0);
                    break;
                }
            }
            const std::string key = kObjectKeys[rng() % std::size(kObjectKeys)];
            v[key] = ObjectKeyValue(key, rng);
            break;
        }
        case 3: {  // one more component
            if (!v.is_object()) break;
            Json& list = v["components"];
            if (!list.is_array()) list = Json::array();
            list.push_back(MakeComponent(rng));
            break;
        }
        case 4:  // something gone
            RemoveFromParent(n);
            break;
        case 5: {  // a subtree copied over another (possibly inside itself)
            Json copy = *Pick(nodes, rng).value;
            v = std::move(copy);
            break;
        }
        case 6: {  // a subtree copied into a list
            Json copy = *Pick(nodes, rng).value;
            if (v.is_array()) {
                v.push_back(std::move(copy));
            } else if (v.is_object()) {
                Json& children = v["children"];
                if (!children.is_array()) children = Json::array();
                children.push_back(std::move(copy));
            }
            break;
        }
        case 7: {  // nested: up to thousands of levels, most of the time few
            const unsigned exponent = Chance(rng, 4) ? rng() % 14 : rng() % 8;
            const size_t levels = static_cast<size_t>(std::exp2(exponent)) + rng() % 8;
            const std::string inner = Dump(v);
            v = kNestMarker;
            std::string text = Dump(doc);
            const std::string marker = Dump(Json(kNestMarker));
            const size_t at = text.find(marker);
            if (at == std::string::npos) return "";
            text.replace(at, marker.size(), Nested(inner, levels));
            return text;
        }
        default:  // a value of another kind
            v = AnyValue(rng);
            break;
    }
    return Dump(doc);
}

}  // namespace

size_t MutateJson(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    Rng rng(seed);
    if (Chance(rng, 4)) return LLVMFuzzerMutate(data, size, maxSize);
    Json doc = Json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return LLVMFuzzerMutate(data, size, maxSize);
    std::string text;
    const int edits = Chance(rng, 4) ? 2 + static_cast<int>(rng() % 3) : 1;
    for (int i = 0; i < edits; ++i) {
        std::string next = Edit(doc, rng);
        if (next.empty()) break;
        text = std::move(next);
        if (i + 1 < edits) {
            doc = Json::parse(text, nullptr, false);
            if (doc.is_discarded()) break;
        }
    }
    if (text.empty() || text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}

}  // namespace bh::fuzz
