/*
 * Finds, loads and caches assets below one root folder, and builds game objects from templates and
 * scenes. Get asks the cache and the known failures first, then ResolveFile picks a file and
 * LoadFile turns it into an asset by its extension or its "type" member. Templates and scenes keep
 * their JSON, which a Builder walks at each instantiation: it creates objects, fills components
 * and applies overrides, and resolves "#id" references once the file is built. FinishCreation is
 * called on the roots last. SetRoot empties the cache and rereads the project settings, so both
 * belong to the current root.
 */
#include "engine/core/Resources.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

struct TemplateData {
    json root;  // the template's root object
};

Template::Template() : data_(std::make_unique<TemplateData>()) {}
Template::~Template() = default;

namespace {
// How many template instances may sit inside one another (a deeper chain is a cycle, or as bad).
constexpr int MaxTemplateDepth = 16;
// How deep objects may sit inside one another, counted through template instances.
constexpr int MaxObjectDepth = 100;

// Follows the "template" member of a root object to the template it is based on. Null when there
// is no such member, no runtime to load through, or no template at that path. Callers raise
// `depth` by one at each step, so a cycle such as A → B → A ends after 16 steps.
std::shared_ptr<Template> InnerTemplate(const json& root, int depth) {
    auto it = root.find("template");
    if (it == root.end() || !it->is_string() || !Runtime::Exists() || depth >= MaxTemplateDepth)
        return nullptr;
    std::string path = it->get<std::string>();
    // The leading '@' is optional: "@Props/Lamp" and "Props/Lamp" name the same template.
    if (!path.empty() && path[0] == '@') path.erase(0, 1);
    return std::dynamic_pointer_cast<Template>(Runtime::Current().GetResources().Get(path));
}

// Reads without logging and without a list for pending references, since no Builder is at work
// here to resolve them.
void ReadQuietly(const json& fields, Component& into) {
    JsonReader reader(fields, {}, nullptr);
    reader.SetQuiet(true);
    reader.ReadWith([&](FieldVisitor& v) { into.Fields(v); });
}
}  // namespace

// The nearest name wins: a template that names its root hides the name of the one it is based on.
// With no name along the chain the result is "GameObject", the same default Build uses.
std::string Template::RootName() const {
    const Template* tpl = this;
    std::shared_ptr<Template> hold;
    for (int depth = 0; tpl; ++depth) {
        const json& root = tpl->data_->root;
        if (auto it = root.find("name"); it != root.end() && it->is_string()) return it->get<std::string>();
        // `tpl` is a plain pointer, so `hold` has to own the inner template while the next round
        // reads it.
        hold = InnerTemplate(root, depth);
        tpl = hold.get();
    }
    return "GameObject";
}

bool Template::ReadRootComponent(bool (*matches)(const Component&), Component& into) const {
    return ReadRootComponent(matches, into, 0);
}

// Fills `into` as the root's matching component would be set up, without building any object. The
// inner template is read first, then this template's own list if nothing was found there, and the
// overrides last so that they win. False means no component matched, and `into` is then untouched.
bool Template::ReadRootComponent(bool (*matches)(const Component&), Component& into, int depth) const {
    const json& root = data_->root;
    bool found = false;
    if (auto inner = InnerTemplate(root, depth)) found = inner->ReadRootComponent(matches, into, depth + 1);
    std::string matchedType;
    if (auto comps = root.find("components"); !found && comps != root.end() && comps->is_array()) {
        for (const json& c : *comps) {
            if (!c.is_object()) continue;
            const TypeRegistry::ComponentType* type = TypeRegistry::FindComponent(c.value("type", std::string()));
            if (!type || !type->create) continue;
            // `matches` judges a component, not a type, so a throwaway instance is created for the
            // test.
            if (!matches(*type->create())) continue;
            ReadQuietly(c, into);
            matchedType = type->name;
            found = true;
            break;
        }
    }
    if (auto ov = root.find("overrides"); found && ov != root.end() && ov->is_object()) {
        // The key "" stands for the root itself; overrides of children have no bearing here. With
        // an inner Light of intensity 1 and {"": {"Light": {"intensity": 2}}}, `into` ends up with
        // 2.
        if (auto self = ov->find(""); self != ov->end() && self->is_object()) {
            for (auto& [typeName, fields] : self->items()) {
                const TypeRegistry::ComponentType* type = TypeRegistry::FindComponent(typeName);
                if (type && type->create && matches(*type->create())) ReadQuietly(fields, into);
            }
        }
    }
    return found;
}

// A scene file: its root objects.
class SceneAsset final : public Asset {
public:
    // Stays empty when the file has no "objects" list; such a scene still loads and simply builds
    // nothing.
    json objects = json::array();
};

namespace {

// Kept apart from any Resources, so a root chosen before a runtime exists is there for the
// constructor to pick up.
std::string& DefaultRootStorage() {
    static std::string root;
    return root;
}

// Built on first use, so a loader can be registered during static initialisation. Shared by every
// Resources, and not emptied when the root changes.
std::unordered_map<std::string, Resources::FileLoader>& FileLoaders() {
    static std::unordered_map<std::string, Resources::FileLoader> loaders;
    return loaders;
}

// Parses a JSON file within the limits of outside input; logs one line naming the file on failure.
bool ParseJsonFile(const std::string& file, const std::string& shownPath, json& out) {
    std::string error;
    if (!ReadJsonFile(file, out, error)) {
        Log::Warning(Str(shownPath, ": ", error));
        return false;
    }
    return true;
}

// The members an object entry may have. A new member must be added here as well as read below, or
// Build reports it as unknown.
const std::vector<std::string> kObjectMembers = {"id", "name", "tag", "layer", "active", "position", "rotation",
                                                 "scale", "components", "children", "template", "overrides"};

// Builds the objects of one file (a template or a scene). References "#id" resolve against
// the ids of this file only; a template instance inside it is built by its own builder.
class Builder {
public:
    Builder(Runtime& runtime, std::string file, int depth) : runtime_(runtime), file_(std::move(file)), depth_(depth) {}

    // `level` counts the objects above this one, through template instances.
    GameObject* Build(const json& obj, Transform* parent, const std::string& parentPath, int level = 0) {
        if (!obj.is_object()) {
            Log::Warning(Str(file_, ": an object entry under '", parentPath, "' is not a JSON object; skipped"));
            return nullptr;
        }
        // Levels 0 to 99 are built. An entry at level 100 is dropped with all below it, while its
        // parent stays.
        if (level >= MaxObjectDepth) {
            Log::Warning(Str(file_, ": objects under '", parentPath, "' nest deeper than ", MaxObjectDepth,
                             " levels; the deeper ones are skipped"));
            return nullptr;
        }
        GameObject* go = nullptr;
        std::string name = obj.value("name", std::string());
        if (obj.contains("template")) {
            // The instance is built first, with its overrides; the fields of this entry are then
            // applied on top, and its components and children are added to what the template
            // brought.
            go = BuildInstance(obj, parent, parentPath, level);
            if (!go) return nullptr;
            if (!name.empty()) go->SetName(name);
        } else {
            go = &runtime_.CreateObject(name.empty() ? "GameObject" : name, parent, true);
        }
        // Paths such as "Room/Door/Handle" serve the messages only; the real parent is passed as a
        // Transform.
        std::string path = parentPath.empty() ? go->Name() : parentPath + "/" + go->Name();
        ApplyObjectFields(obj, *go, path);
        if (obj.contains("components")) {
            const json& comps = obj["components"];
            if (!comps.is_array()) {
                Problem(path, "'components' must be a list");
            } else {
                for (const json& c : comps) AddComponent(c, *go, path);
            }
        }
        if (obj.contains("children")) {
            const json& children = obj["children"];
            if (!children.is_array()) {
                Problem(path, "'children' must be a list");
            } else {
                for (const json& child : children) Build(child, &go->GetTransform(), path, level + 1);
            }
        }
        // A misspelt member is reported instead of being silently lost; the object is kept all the
        // same.
        for (auto& [key, unused] : obj.items()) {
            if (std::find(kObjectMembers.begin(), kObjectMembers.end(), key) == kObjectMembers.end()) {
                Problem(path, Str("unknown member '", key, "'"));
            }
        }
        return go;
    }

    // Resolves the references recorded while building.
    void ResolveRefs() {
        // Has to wait until the whole file is built, since a reference may name an object that
        // comes later in it. One that cannot be resolved is logged and skipped, and the others go
        // on.
        for (PendingRef& p : refs_) {
            // The first character is the '#'. "#door/Light" gives id "door" and type "Light";
            // "#door" leaves the type empty, and the field then decides what is taken.
            std::string id = p.ref.substr(1);
            std::string type;
            if (size_t slash = id.find('/'); slash != std::string::npos) {
                type = id.substr(slash + 1);
                id = id.substr(0, slash);
            }
            auto it = ids_.find(id);
            GameObject* go = it == ids_.end() ? nullptr : it->second.Get();
            if (!go) {
                Log::Warning(Str(p.where, ": no object '#", id, "' in this file"));
                continue;
            }
            Object* target = nullptr;
            if (!type.empty()) {
                const TypeRegistry::ComponentType* t = TypeRegistry::FindComponent(type);
                if (!t) {
                    Log::Warning(Str(p.where, ": unknown component type '", type, "'"));
                    continue;
                }
                // With several components of the type on the object, the first one is taken.
                for (auto& c : go->Components()) {
                    if (t->isInstance(*c)) {
                        target = c.get();
                        break;
                    }
                }
                if (!target) {
                    Log::Warning(Str(p.where, ": object '#", id, "' has no ", type));
                    continue;
                }
            } else if (p.access.wantsGameObject) {
                target = go;
            } else {
                // A bare "#id" for a component field: each component is offered in turn, and the
                // first that `assign` accepts is the target. The field is set by then, so the
                // assignment after the branches is skipped.
                for (auto& c : go->Components()) {
                    if (p.access.assign(p.access.field, c.get())) {
                        target = c.get();
                        break;
                    }
                }
                if (!target) Log::Warning(Str(p.where, ": object '#", id, "' has no component of the field's type"));
                continue;
            }
            if (!p.access.assign(p.access.field, target)) {
                Log::Warning(Str(p.where, ": '", p.ref, "' is not of the field's type"));
            }
        }
        // Emptied so that another call does not assign the same references again.
        refs_.clear();
    }

private:
    void Problem(const std::string& path, const std::string& what) {
        Log::Warning(Str(file_, ": object '", path, "': ", what));
    }

    // Builds the template's objects with a builder of their own and applies the entry's overrides
    // to them. FinishCreation is left to whoever started the outermost build, because the entry's
    // own fields and references are still to come. Null, after a message, when the template is
    // missing or nests too deeply.
    GameObject* BuildInstance(const json& obj, Transform* parent, const std::string& parentPath, int level) {
        const json& t = obj["template"];
        std::string tplPath = t.is_string() ? t.get<std::string>() : "";
        if (!tplPath.empty() && tplPath[0] == '@') tplPath.erase(0, 1);
        // Tested before the template is fetched; this is what stops a template that contains
        // itself, directly or through others.
        if (depth_ > MaxTemplateDepth) {
            Log::Warning(Str(file_, ": template '", tplPath, "' nests too deeply (a cycle?); skipped"));
            return nullptr;
        }
        auto tpl = std::dynamic_pointer_cast<Template>(runtime_.GetResources().Get(tplPath));
        if (!tpl) {
            Log::Warning(Str(file_, ": object under '", parentPath, "': no template '", tplPath, "'; skipped"));
            return nullptr;
        }
        // Ids live in the builder, so two instances of one template may both hold an object with
        // the id "door" without a clash, and neither is visible to this file's references.
        Builder inner(runtime_, tpl->Path() + ".json", depth_ + 1);
        // `level` is passed on unchanged because the template's root takes the place of this
        // entry. An entry at level 3 gives a root at level 3, whose children are at level 4.
        GameObject* go = inner.Build(tpl->Data().root, parent, parentPath, level);
        if (!go) return nullptr;
        // The template's own references are settled before the overrides. A reference set by an
        // override is recorded in this builder instead, and so is looked up later among the ids of
        // the file that wrote the override.
        inner.ResolveRefs();
        if (obj.contains("overrides")) ApplyOverrides(obj["overrides"], *go, parentPath);
        return go;
    }

    // Changes parts of a fresh instance. {"": {"GameObject": {"active": false}}, "Arm/Hand":
    // {"Light": {...}}} switches the root off and then changes the Light on the child Arm/Hand. A
    // wrong path, type or shape is reported, and the remaining overrides still apply.
    void ApplyOverrides(const json& overrides, GameObject& root, const std::string& parentPath) {
        std::string rootPath = parentPath.empty() ? root.Name() : parentPath + "/" + root.Name();
        if (!overrides.is_object()) {
            Problem(rootPath, "'overrides' must be an object of child path → {Type: fields}");
            return;
        }
        for (auto& [childPath, byType] : overrides.items()) {
            Transform* target = childPath.empty() ? &root.GetTransform() : root.GetTransform().Find(childPath);
            std::string where = childPath.empty() ? rootPath : rootPath + "/" + childPath;
            if (!target) {
                Problem(where, "override target not found in the template");
                continue;
            }
            if (!byType.is_object()) {
                Problem(where, "override must be an object of {Type: fields}");
                continue;
            }
            for (auto& [typeName, fields] : byType.items()) {
                // "GameObject" is no component here but stands for the object's own members. An
                // "id" given this way is registered with the file holding the override, which can
                // then refer to that child.
                if (typeName == "GameObject") {
                    ApplyObjectFields(fields, target->GetGameObject(), where);
                    continue;
                }
                const TypeRegistry::ComponentType* type = TypeRegistry::FindComponent(typeName);
                Component* comp = nullptr;
                if (type) {
                    // Only the first component that fits the type is changed; overrides do not add
                    // a missing one.
                    for (auto& c : target->GetGameObject().Components()) {
                        if (type->isInstance(*c)) {
                            comp = c.get();
                            break;
                        }
                    }
                }
                if (!comp) {
                    Problem(where, Str("override of '", typeName, "', which the object does not have"));
                    continue;
                }
                FillComponent(fields, *comp, typeName, where);
            }
        }
    }

    // Applies the members of the object itself, for a new object as well as for an override: a
    // member that is absent leaves the present value alone. Each bad value is reported and skipped
    // on its own.
    void ApplyObjectFields(const json& obj, GameObject& go, const std::string& path) {
        // The first object with an id keeps it. `emplace` refuses a second one, which is reported
        // but still built, only without being reachable by that id.
        if (auto it = obj.find("id"); it != obj.end()) {
            if (!it->is_string()) {
                Problem(path, "'id' must be a string");
            } else if (!ids_.emplace(it->get<std::string>(), Ref<GameObject>(&go)).second) {
                Problem(path, Str("duplicate id '", it->get<std::string>(), "'"));
            }
        }
        if (auto it = obj.find("name"); it != obj.end()) {
            if (it->is_string()) {
                go.SetName(it->get<std::string>());
            } else {
                Problem(path, "'name' must be a string");
            }
        }
        if (auto it = obj.find("tag"); it != obj.end()) {
            if (!it->is_string()) {
                Problem(path, "'tag' must be a string");
            } else if (!runtime_.GetResources().TagExists(it->get<std::string>())) {
                Problem(path, Str("unknown tag '", it->get<std::string>(), "' (see ProjectSettings/Tags.json)"));
            } else {
                go.SetTag(it->get<std::string>());
            }
        }
        if (auto it = obj.find("layer"); it != obj.end()) {
            // A layer may be given by name or by number; -1 stands for neither and leads to the
            // message below.
            int layer = it->is_string() ? runtime_.GetResources().NameToLayer(it->get<std::string>()) : -1;
            // Compared as 64-bit before narrowing: 4294967297 would become 1 as a 32-bit int and
            // pass for a real layer.
            if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 31)
                layer = it->get<int>();
            if (layer < 0 || layer > 31) {
                // Lists and objects are not printed and other values are cut to 80 bytes, so a
                // huge value cannot flood the log.
                std::string shown = it->is_primitive() ? it->dump()
                                    : it->is_array()   ? "(a list)"
                                                       : "(an object)";
                Problem(path, Str("unknown layer ", shown.substr(0, 80), " (see ProjectSettings/Tags.json)"));
            } else {
                go.SetLayer(layer);
            }
        }
        if (auto it = obj.find("active"); it != obj.end()) {
            if (it->is_boolean()) {
                go.SetActive(it->get<bool>());
            } else {
                Problem(path, "'active' must be a bool");
            }
        }
        // Transform values go through the shared reader so they get the same checks.
        Transform& t = go.GetTransform();
        // Start from the present values, so whatever the reader leaves unset is written back
        // unchanged.
        glm::vec3 position = t.LocalPosition();
        glm::quat rotation = t.LocalRotation();
        glm::vec3 scale = t.LocalScale();
        bool hasScale = obj.contains("scale");
        json scaleValue;
        // A single number means the same scale on all axes: 2 is turned into [2, 2, 2] and then
        // read like any other vector.
        if (hasScale && obj["scale"].is_number()) {
            const json& s = obj["scale"];
            scaleValue = json::array({s, s, s});
        }
        JsonReader reader(obj, {file_, path, ""}, nullptr);
        // The reader is used for three members only; the others it may meet in this object are
        // handled elsewhere in the builder.
        reader.IgnoreMembers(kObjectMembers);
        reader.Value("position", position);
        reader.Value("rotation", rotation);
        if (hasScale) {
            if (!scaleValue.is_null()) {
                JsonReader scaleReader(scaleValue, {file_, path, ""}, nullptr);
                // No member name here: the array itself is the value to read.
                scaleReader.Value(nullptr, scale);
            } else {
                reader.Value("scale", scale);
            }
        }
        if (obj.contains("position")) {
            // The limit holds in both directions on each axis. One coordinate beyond it drops the
            // whole position, with no clamping, and the object stays where it was.
            if (glm::any(glm::greaterThan(glm::abs(position), glm::vec3(Resources::MaxCoordinate)))) {
                Problem(path, Str("position is more than ", Resources::MaxCoordinate,
                                  " m from its parent on some axis; not used"));
            } else {
                t.SetLocalPosition(position);
            }
        }
        if (obj.contains("rotation")) t.SetLocalRotation(rotation);
        if (hasScale) t.SetLocalScale(scale);
    }

    void AddComponent(const json& c, GameObject& go, const std::string& path) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Problem(path, "a component entry needs a \"type\"");
            return;
        }
        std::string typeName = c["type"].get<std::string>();
        const TypeRegistry::ComponentType* type = TypeRegistry::FindComponent(typeName);
        if (!type || !type->create) {
            Problem(path, Str("unknown component type '", typeName, "'; skipped"));
            return;
        }
        // Attached before it is filled, so a bad field costs that field and not the component.
        Component* comp = go.AddComponent(type->create(), type->phaseMask);
        FillComponent(c, *comp, typeName, path);
    }

    void FillComponent(const json& fields, Component& comp, const std::string& typeName, const std::string& path) {
        // Hands over this builder's list, so that "#id" values are kept for ResolveRefs instead of
        // being looked up while objects are still missing. `file_`, `path` and `typeName` tell the
        // reader where it is, for its messages.
        JsonReader reader(fields, {file_, path, typeName}, &refs_);
        reader.IgnoreMembers({"type", "enabled"});
        reader.ReadWith([&](FieldVisitor& v) { comp.Fields(v); });
        // Applied after the fields, which hold their values by the time the component is switched
        // on or off.
        if (auto it = fields.find("enabled"); it != fields.end()) {
            if (it->is_boolean()) {
                comp.SetEnabled(it->get<bool>());
            } else {
                Problem(path, "'enabled' must be a bool");
            }
        }
    }

    Runtime& runtime_;
    std::string file_;
    // Template instances around this builder: 0 for a scene or a directly instantiated template,
    // one more for each nested instance.
    int depth_;
    // Holds Refs, so an object destroyed before ResolveRefs counts as missing instead of being
    // used.
    std::unordered_map<std::string, Ref<GameObject>> ids_;
    std::vector<PendingRef> refs_;
};

}  // namespace

// --- Resources ------------------------------------------------------------------------------

namespace {

// Clears every asset reference of a record, so records that refer to each other (a list and
// its items) do not keep one another alive after the cache lets go of them.
class ReferenceClearer final : public FieldVisitor {
public:
    void Value(const char*, bool&) override {}
    void Value(const char*, int32_t&) override {}
    void Value(const char*, int64_t&) override {}
    void Value(const char*, float&) override {}
    void Value(const char*, double&) override {}
    void Value(const char*, std::string&) override {}
    void Value(const char*, glm::vec2&) override {}
    void Value(const char*, glm::vec3&) override {}
    void Value(const char*, glm::vec4&) override {}
    void Value(const char*, glm::quat&) override {}
    void Value(const char*, Color&) override {}
    void Enum(const char*, int&, std::span<const EnumEntry>) override {}
    // Goes through the elements with this same visitor, so asset references are reached however
    // deep lists and records nest.
    void List(const char*, ListAccess& list) override {
        for (size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
    }
    void Record(const char*, RecordAccess& record) override { record.Visit(*this); }
    void ObjectRef(const char*, const ObjectRefAccess&) override {}
    // The one visit that changes anything: the shared pointer in the field is let go.
    void AssetRef(const char*, const AssetRefAccess& ref) override { ref.assign(ref.field, nullptr); }
};

}  // namespace

Resources::Resources(Runtime& runtime) : runtime_(runtime) { SetRoot(DefaultRootStorage()); }

// Dropping the map alone would leak assets that hold shared pointers to one another in a ring, so
// the references are cleared first.
Resources::~Resources() { ClearCache(); }

// An asset still held by someone outside lives on, but its asset references are emptied too.
void Resources::ClearCache() {
    ReferenceClearer clearer;
    for (auto& [path, asset] : cache_) asset->Fields(clearer);
    cache_.clear();
    // Forgetting the failures lets a path that could not be loaded be tried, and reported, again.
    failed_.clear();
}

// Sets the root for later runtimes and, when one is running, moves it over at once, which empties
// its cache.
void Resources::SetDefaultRoot(std::string root) {
    DefaultRootStorage() = std::move(root);
    if (Runtime::Exists()) Runtime::Current().GetResources().SetRoot(DefaultRootStorage());
}

const std::string& Resources::DefaultRoot() { return DefaultRootStorage(); }

void Resources::SetRoot(std::string root) {
    root_ = std::move(root);
    std::error_code ec;
    // Links in the root's own path are resolved here because InsideRoot compares against fully
    // resolved file paths; a root reached through a link would otherwise seem to contain nothing.
    canonicalRoot_ = root_.empty() ? std::string() : fs::weakly_canonical(root_, ec).string();
    if (ec) canonicalRoot_ = root_;
    ClearCache();
    // Reads from the new `root_`, so it has to come after the assignment above.
    LoadProjectSettings();
}

// The extension comes without its dot, as in "wav". Registering it again replaces the earlier
// loader.
void Resources::RegisterFileLoader(std::string extension, FileLoader loader) {
    FileLoaders()[std::move(extension)] = std::move(loader);
}

Resources& Resources::Current() { return Runtime::Current().GetResources(); }

std::shared_ptr<Asset> Resources::LoadAny(std::string_view path) { return Current().Get(path); }

// Judges the text alone and touches no file; where links lead is checked by InsideRoot. Refuses
// absolute paths, backslashes, colons and any part that is empty, "." or "..", so "a/../b" and
// "a//b" both fail.
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.find(':') != std::string_view::npos) return false;  // drive letters, URLs
    size_t start = 0;
    // The `<=` gives a trailing slash one more round: "Scenes/" ends in an empty part and is
    // refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

bool Resources::InsideRoot(const std::string& file) const {
    std::error_code ec;
    fs::path real = fs::canonical(file, ec);
    if (ec) return false;
    // Both paths are free of links by now, so comparing text is enough. With the root
    // /data/assets, the file /data/other/x becomes "../other/x", and the leading ".." marks it as
    // outside.
    fs::path rel = real.lexically_relative(canonicalRoot_);
    return !rel.empty() && *rel.begin() != "..";
}

// Gives the first candidate that is a regular file inside the root, or an empty string. `refused`
// is set only when something by that name exists but cannot be used, which lets Get tell "refused"
// from "not found".
std::string Resources::ResolveFile(std::string_view path, std::string* refused) const {
    if (!IsSafePath(path) || root_.empty()) return {};
    fs::path base = fs::path(root_) / std::string(path);
    std::vector<fs::path> candidates;
    // "Maps/v1.2" counts as having the extension ".2", so the name is tried as written and then
    // with ".json" added. A .json file comes before those of the registered loaders.
    if (base.has_extension()) candidates.push_back(base);
    candidates.push_back(fs::path(base) += ".json");
    for (auto& [ext, loader] : FileLoaders()) candidates.push_back(fs::path(base) += "." + ext);
    for (const fs::path& candidate : candidates) {
        std::error_code ec;
        // Looks at the link and not at its target, so a link that leads nowhere is reported as
        // refused rather than passed over.
        fs::file_status link = fs::symlink_status(candidate, ec);
        if (!fs::exists(link)) continue;
        fs::file_status target = fs::status(candidate, ec);
        std::string problem;
        if (ec) {
            problem = ec.message();
        } else if (!fs::is_regular_file(target)) {
            problem = fs::is_directory(target) ? "a folder, not a file" : "not a regular file";
        } else if (!InsideRoot(candidate.string())) {
            problem = "a symbolic link leading outside the asset root";
        } else {
            return candidate.string();
        }
        // The first problem is kept. It does not end the search: a later candidate may still be
        // usable, and the problem then goes unmentioned.
        if (refused && refused->empty()) *refused = problem;
    }
    return {};
}

// Every outcome is remembered under the path as it was written: assets in `cache_`, failures in
// `failed_`. A bad path used on each frame is therefore looked up and logged once until the cache
// is cleared.
std::shared_ptr<Asset> Resources::Get(std::string_view pathView) {
    std::string path(pathView);
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    if (failed_.count(path)) return nullptr;
    if (!IsSafePath(path)) {
        Log::Warning(Str("resource path refused (must be relative, inside the asset root): '", path, "'"));
        failed_[path] = true;
        return nullptr;
    }
    std::string refused;
    std::string file = ResolveFile(path, &refused);
    if (file.empty()) {
        if (refused.empty()) {
            Log::Warning(Str("resource not found: '", path, "'"));
        } else {
            Log::Warning(Str("resource '", path, "' refused: ", refused));
        }
        failed_[path] = true;
        return nullptr;
    }
    auto asset = LoadFile(path, file);
    // LoadFile puts a success into the cache itself, so only the failure is noted here.
    if (!asset) failed_[path] = true;
    return asset;
}

std::shared_ptr<Asset> Resources::LoadFile(const std::string& path, const std::string& file) {
    std::string ext = fs::path(file).extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    // The name used in messages: "Sounds/hit" found as hit.wav is shown as "Sounds/hit.wav", while
    // a path that already has an extension is shown as it is.
    std::string shown = path + (fs::path(path).has_extension() ? "" : "." + ext);
    if (ext != "json") {
        auto it = FileLoaders().find(ext);
        if (it == FileLoaders().end()) {
            Log::Warning(Str(shown, ": no loader for files of type '", ext, "'"));
            return nullptr;
        }
        auto asset = it->second(file, path);
        if (!asset) return nullptr;
        asset->SetPath(path);
        // Stored only after the loader has succeeded; a null result ends up among the failures in
        // Get.
        cache_[path] = asset;
        return asset;
    }
    json doc;
    if (!ParseJsonFile(file, shown, doc)) return nullptr;
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
        Log::Warning(Str(shown, ": an asset file needs a \"type\" member"));
        return nullptr;
    }
    std::string type = doc["type"].get<std::string>();
    if (type == "Template") {
        auto tpl = std::make_shared<Template>();
        tpl->SetPath(path);
        if (!doc.contains("root") || !doc["root"].is_object()) {
            Log::Warning(Str(shown, ": a template needs a \"root\" object"));
            return nullptr;
        }
        // The JSON is kept unbuilt and checked no further, so mistakes inside it are reported at
        // each instantiation.
        tpl->Data().root = std::move(doc["root"]);
        cache_[path] = tpl;
        return tpl;
    }
    if (type == "Scene") {
        auto scene = std::make_shared<SceneAsset>();
        scene->SetPath(path);
        if (doc.contains("objects") && doc["objects"].is_array()) {
            scene->objects = std::move(doc["objects"]);
        } else {
            // Only a warning: the scene is still cached, with an empty list.
            Log::Warning(Str(shown, ": a scene needs an \"objects\" list"));
        }
        cache_[path] = scene;
        return scene;
    }
    const TypeRegistry::AssetType* assetType = TypeRegistry::FindAsset(type);
    if (!assetType || !assetType->create) {
        Log::Warning(Str(shown, ": unknown asset type '", type, "'"));
        return nullptr;
    }
    std::shared_ptr<Asset> asset = assetType->create();
    asset->SetPath(path);
    cache_[path] = asset;  // before filling, so assets that refer to each other load once
    JsonReader reader(doc, {shown, "", ""}, nullptr);
    reader.IgnoreMembers({"type"});
    reader.ReadWith([&](FieldVisitor& v) { asset->Fields(v); });
    // Called once all fields have been read, and only for assets made through the type registry.
    asset->OnLoaded();
    return asset;
}

// Lists what can be asked for below the root, sorted, without parsing any file. Names are given as
// Get takes them: "Scenes/Main.json" becomes "Scenes/Main", while "Sounds/hit.wav" keeps its
// extension.
std::vector<std::string> Resources::ListAssets() const {
    std::vector<std::string> out;
    std::error_code ec;
    if (root_.empty() || !fs::is_directory(root_, ec)) return out;
    auto problem = [&](const fs::path& file, const std::string& what) {
        std::string shown = fs::path(file).lexically_relative(root_).generic_string();
        // Keyed by file, so repeated listings do not report the same entry twice.
        Log::WarningOnce(Str("asset-list:", shown), Str(shown, ": ", what));
    };
    auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ec);
    if (ec) Log::Warning(Str("asset folder ", root_, " cannot be listed: ", ec.message()));
    // The error code ends the loop instead of an exception; what was found until then is still
    // sorted and returned.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& file = it->path();
        std::error_code entryError;
        bool link = it->is_symlink(entryError);
        // Follows links, so a link to a regular file inside the root passes every check below and
        // is listed.
        bool regular = it->is_regular_file(entryError);
        if (link) {
            fs::file_status target = fs::status(file, entryError);
            if (entryError || !fs::exists(target)) {
                problem(file, Str("a symbolic link that leads nowhere",
                                  entryError ? " (" + entryError.message() + ")" : std::string()));
                continue;
            }
            if (!InsideRoot(file.string())) {
                problem(file, "a symbolic link leading outside the asset root; not used");
                continue;
            }
            if (fs::is_directory(target)) {
                // Never walked (it may lead back into itself), so what lies behind it goes unchecked.
                problem(file, "a symbolic link to a folder; the assets behind it are not checked");
                continue;
            }
        } else if (entryError) {
            problem(file, entryError.message());
            continue;
        }
        if (!regular) continue;
        fs::path rel = file.lexically_relative(root_);
        std::string ext = rel.extension().string();
        // Notes kept beside the assets are not assets.
        if (ext == ".md") continue;
        if (ext == ".json") rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    if (ec) Log::Warning(Str("asset folder ", root_, ": listing stopped: ", ec.message()));
    // Directory order differs between file systems; sorting gives the same list everywhere.
    std::sort(out.begin(), out.end());
    return out;
}

// Looks for the file only. A scene whose JSON is broken still counts as existing, and nothing is
// logged.
bool Resources::SceneExists(const std::string& name) const { return !ResolveFile("Scenes/" + name).empty(); }

// Builds all roots, resolves the references and then finishes the roots, in that order, so an
// object may refer to one in a later root. A bad entry is skipped with a message; false is
// returned only when the scene itself did not load.
bool Resources::InstantiateScene(const std::string& name) {
    auto scene = std::dynamic_pointer_cast<SceneAsset>(Get("Scenes/" + name));
    if (!scene) return false;
    Builder builder(runtime_, scene->Path() + ".json", 0);
    std::vector<Ref<GameObject>> roots;
    for (const json& obj : scene->objects) {
        if (GameObject* go = builder.Build(obj, nullptr, "")) roots.emplace_back(go);
    }
    builder.ResolveRefs();
    for (auto& r : roots) {
        // Finishing one root may destroy another, so each is reached through a Ref and skipped
        // when it is gone.
        if (GameObject* go = r.Get()) runtime_.FinishCreation(*go);
    }
    return true;
}

GameObject* Resources::Instantiate(const std::shared_ptr<Template>& tpl, Transform* parent) {
    if (!tpl) {
        Log::Warning("Instantiate: no template");
        return nullptr;
    }
    Runtime& rt = Runtime::Current();
    Builder builder(rt, tpl->Path() + ".json", 0);
    GameObject* go = builder.Build(tpl->Data().root, parent, "");
    if (!go) return nullptr;
    // Before FinishCreation, so that the references are in place when the object is finished.
    builder.ResolveRefs();
    rt.FinishCreation(*go);
    return go;
}

GameObject* Resources::Instantiate(const std::shared_ptr<Template>& tpl, const glm::vec3& position,
                                   const glm::quat& rotation, Transform* parent) {
    if (!tpl) {
        Log::Warning("Instantiate: no template");
        return nullptr;
    }
    Runtime& rt = Runtime::Current();
    Builder builder(rt, tpl->Path() + ".json", 0);
    GameObject* go = builder.Build(tpl->Data().root, parent, "");
    if (!go) return nullptr;
    builder.ResolveRefs();
    // The position and rotation given replace those of the template's root. They are set before
    // FinishCreation, so the object is never finished at the template's own place.
    go->GetTransform().SetPositionAndRotation(position, rotation);
    rt.FinishCreation(*go);
    return go;
}

GameObject* Resources::Instantiate(std::string_view templatePath, Transform* parent) {
    auto tpl = Load<Template>(templatePath);
    return tpl ? Instantiate(tpl, parent) : nullptr;  // a failed load has said why already
}

// Only queues the request. `result` and the operation stay unfilled until ProcessPending runs,
// even for an asset that is already cached.
AsyncOperation Resources::RequestAsync(std::string path, std::shared_ptr<std::shared_ptr<Asset>> result) {
    AsyncOperation op;
    pending_.push_back({std::move(path), op, std::move(result)});
    return op;
}

void Resources::ProcessPending() {
    if (pending_.empty()) return;
    // The queue is emptied before anything loads, so a request made during a load waits for the
    // next call and does not disturb this loop.
    auto batch = std::move(pending_);
    pending_.clear();
    for (auto& p : batch) {
        *p.result = Get(p.path);
        // Comes after the result is stored, so whoever sees the operation complete can read it.
        // The argument is true when nothing was loaded.
        p.op.Complete(!*p.result);
    }
}

// --- project settings --------------------------------------------------------------------------

void Resources::LoadProjectSettings() {
    // There are 32 slots at all times, which LayerName relies on. The defaults are set before any
    // early return, so an empty root or a missing file still leaves layer 0 and "Untagged" usable.
    layers_.assign(32, "");
    layers_[0] = "Default";
    tags_ = {"Untagged"};
    firstScene_.clear();
    if (root_.empty()) return;
    json doc;
    std::string tagsFile = (fs::path(root_) / "ProjectSettings/Tags.json").string();
    std::error_code ec;
    if (fs::is_regular_file(tagsFile, ec) && ParseJsonFile(tagsFile, "ProjectSettings/Tags.json", doc)) {
        if (doc.contains("layers") && doc["layers"].is_array()) {
            // The place in the list is the layer number. Entries after the 32nd are ignored, and
            // one that is not a string leaves its slot as it was.
            for (size_t i = 0; i < doc["layers"].size() && i < 32; ++i) {
                if (doc["layers"][i].is_string()) layers_[i] = doc["layers"][i].get<std::string>();
            }
        }
        if (doc.contains("tags") && doc["tags"].is_array()) {
            for (auto& t : doc["tags"]) {
                // "Untagged" is in the list already and is not added twice.
                if (t.is_string() && t.get<std::string>() != "Untagged") tags_.push_back(t.get<std::string>());
            }
        }
    }
    std::string projectFile = (fs::path(root_) / "ProjectSettings/Project.json").string();
    // A missing settings file is no error and is not logged; FirstSceneProblem tells later that no
    // first scene is named.
    if (fs::is_regular_file(projectFile, ec) && ParseJsonFile(projectFile, "ProjectSettings/Project.json", doc)) {
        if (auto it = doc.find("firstScene"); it != doc.end() && it->is_string())
            firstScene_ = it->get<std::string>();
    }
}

// An empty string means the first scene is named and its file exists. The name is cut to 200 bytes
// to keep the message readable.
std::string Resources::FirstSceneProblem() const {
    if (firstScene_.empty()) return "ProjectSettings/Project.json names no \"firstScene\"";
    if (!SceneExists(firstScene_)) {
        return Str("the first scene '", firstScene_.substr(0, 200),
                   "' named in ProjectSettings/Project.json does not exist");
    }
    return {};
}

int Resources::NameToLayer(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i) {
        // Unnamed slots are skipped, or an empty name would match the first of them. When two
        // layers share a name, the lower number wins.
        if (!layers_[i].empty() && layers_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& Resources::LayerName(int layer) const {
    // A lasting empty string, because the function returns a reference and has no slot to refer to
    // for a number outside 0 to 31.
    static const std::string none;
    return layer >= 0 && layer < 32 ? layers_[layer] : none;
}

bool Resources::TagExists(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

}  // namespace engine
