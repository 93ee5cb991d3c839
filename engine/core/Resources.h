#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"

namespace engine {

class GameObject;
class Runtime;
class Transform;
class Component;
struct TemplateData;

// An object template ("prefab"): a tree of objects with components and field values, authored
// as JSON. Instantiate it with Resources::Instantiate.
class Template final : public Asset {
public:
    Template();
    ~Template() override;
    TemplateData& Data() const { return *data_; }

    // The name its instances' root gets ("GameObject" when unnamed), without building one.
    std::string RootName() const;
    // Fills `into` with the authored fields of the root's first component whose type is a T
    // (template-instance overrides applied; references left empty), without building an
    // instance. False when the root has no such component.
    template <class T>
    bool ReadRootComponent(T& into) const {
        return ReadRootComponent([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }, into);
    }
    bool ReadRootComponent(bool (*matches)(const Component&), Component& into) const;

private:
    bool ReadRootComponent(bool (*matches)(const Component&), Component& into, int depth) const;
    std::unique_ptr<TemplateData> data_;
};

// An asset being loaded asynchronously; Result() is set once IsDone().
template <class T>
class AsyncLoad {
public:
    AsyncLoad() : result_(std::make_shared<std::shared_ptr<Asset>>()) {}
    AsyncLoad(AsyncOperation op, std::shared_ptr<std::shared_ptr<Asset>> result)
        : op_(std::move(op)), result_(std::move(result)) {}
    bool IsDone() const { return op_.IsDone(); }
    std::shared_ptr<T> Result() const { return std::dynamic_pointer_cast<T>(*result_); }
    const AsyncOperation& Operation() const { return op_; }

    bool await_ready() const noexcept { return op_.await_ready(); }
    void await_suspend(Routine::Handle h) const { op_.await_suspend(h); }
    std::shared_ptr<T> await_resume() const { return Result(); }

private:
    AsyncOperation op_;
    std::shared_ptr<std::shared_ptr<Asset>> result_;
};

// Loads assets by resource path from the asset root ("Datas/_List/Worlds" names
// <root>/Datas/_List/Worlds.json), caches them for the runtime's life, and builds objects from
// templates and scenes. Paths are relative and stay inside the root: an absolute path or one
// with "..", and a file whose symbolic link leads outside the root, are refused with a log line.
// Files are read within the limits of outside input (see JsonInput.h). Failures log once and give
// an empty result.
class Resources {
public:
    explicit Resources(Runtime& runtime);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The asset root used by runtimes created from now on (and by the current one).
    static void SetDefaultRoot(std::string root);
    static const std::string& DefaultRoot();
    const std::string& Root() const { return root_; }
    void SetRoot(std::string root);

    // Loader for a file extension (without the dot), for media assets of other modules.
    using FileLoader = std::function<std::shared_ptr<Asset>(const std::string& file, const std::string& resourcePath)>;
    static void RegisterFileLoader(std::string extension, FileLoader loader);

    // Static facade over the current runtime's resources.
    static Resources& Current();
    static std::shared_ptr<Asset> LoadAny(std::string_view path);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);
    template <class T>
    static AsyncLoad<T> LoadAsync(std::string_view path);
    // Builds an instance of a template under `parent` (or as a root of the active scene); its
    // objects are awoken before this returns. Null (and one log line) for an empty template.
    static GameObject* Instantiate(const std::shared_ptr<Template>& tpl, Transform* parent = nullptr);
    static GameObject* Instantiate(const std::shared_ptr<Template>& tpl, const glm::vec3& position,
                                   const glm::quat& rotation, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);

    // How far from its parent an authored object may be placed [m, on each axis]; farther ones keep
    // their template's position, with a log line (float precision and the physics break down
    // long before the float range does).
    static constexpr float MaxCoordinate = 100000;

    static bool IsSafePath(std::string_view path);
    // Resolves a resource path to an existing regular file inside the root, or "" if there is none;
    // `refused`, when given, is set to why a file that is there cannot be used.
    std::string ResolveFile(std::string_view path, std::string* refused = nullptr) const;

    // Instance API.
    std::shared_ptr<Asset> Get(std::string_view path);
    // Every resource path under the root. Files that cannot be listed (a broken or looping symbolic
    // link, one leading outside the root, an unreadable folder) are logged, once per call.
    std::vector<std::string> ListAssets() const;
    bool SceneExists(const std::string& name) const;
    bool InstantiateScene(const std::string& name);
    void ProcessPending();  // completes asynchronous loads (each frame, before routines)
    AsyncOperation RequestAsync(std::string path, std::shared_ptr<std::shared_ptr<Asset>> result);
    // Forgets every loaded asset (those still held elsewhere live on, without their asset references).
    void ClearCache();

    // Layers and tags from ProjectSettings/Tags.json.
    int NameToLayer(std::string_view name) const;  // -1 when unknown
    const std::string& LayerName(int layer) const;
    bool TagExists(std::string_view tag) const;
    const std::vector<std::string>& Tags() const { return tags_; }
    // The first scene to load, from ProjectSettings/Project.json ("firstScene").
    const std::string& FirstScene() const { return firstScene_; }
    // Why the game could not start from FirstScene() (none named, no such scene), or "".
    std::string FirstSceneProblem() const;

private:
    std::shared_ptr<Asset> LoadFile(const std::string& path, const std::string& file);
    void LoadProjectSettings();

    // Whether `file` (an existing file under the root) really lies inside it, links followed.
    bool InsideRoot(const std::string& file) const;

    Runtime& runtime_;
    std::string root_;
    std::string canonicalRoot_;  // root_ with every link resolved, for InsideRoot
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache_;
    std::unordered_map<std::string, bool> failed_;
    struct Pending {
        std::string path;
        AsyncOperation op;
        std::shared_ptr<std::shared_ptr<Asset>> result;
    };
    std::vector<Pending> pending_;
    std::vector<std::string> layers_;
    std::vector<std::string> tags_;
    std::string firstScene_;
};

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
    std::shared_ptr<Asset> asset = LoadAny(path);
    if (!asset) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) Log::WarningOnce(Str("type:", path), Str("asset '", path, "' is not of the requested type"));
    return typed;
}

template <class T>
AsyncLoad<T> Resources::LoadAsync(std::string_view path) {
    auto result = std::make_shared<std::shared_ptr<Asset>>();
    AsyncOperation op = Current().RequestAsync(std::string(path), result);
    return AsyncLoad<T>(op, result);
}

}  // namespace engine
