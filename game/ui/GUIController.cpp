/*
 * Creates screens on demand, finds them again by name and routes the back action. GetGUI looks in
 * instantiatedGUIs first and otherwise instantiates a template under this object; it does not open
 * the screen. creationOrder_ lists names in the order they were first created, and HandleBack and
 * HideAllGUI walk it rather than the map to get that order.
 */
#include "game/ui/GUIController.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/ui/BasePopupGUI.h"
#include "game/ui/views/TransitionGUI.h"
#include "game/util/KeloLogger.h"

namespace KeloExtension::GUI {

void GUIController::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("showLog", showLog);
    v("resourcePath", resourcePath);
}

std::string GUIController::ClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter; when it fails,
    // the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Drop the namespaces of the outer name only: "A::B::GroupGUI<X::Y>" → "GroupGUI<X::Y>".
    size_t end = full.find('<');
    // The search for "::" stops before the first '<'; searching the whole text would cut
    // "A::GroupGUI<X::Y>" down to "Y>".
    std::string head = full.substr(0, end);
    size_t colon = head.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

void GUIController::LogInfor(std::string_view content) const {
    if (showLog) KeloLogger::Log(KeloLogger::GuiController, content);
}

void GUIController::LogError(std::string_view content) const {
    KeloLogger::Log(KeloLogger::GuiController, content, engine::LogLevel::Error);
}

BaseGUI* GUIController::GetGUI(const std::string& subPath, const std::string& guiName) {
    return GetGUI(subPath, guiName, nullptr);
}

BaseGUI* GUIController::GetGUI(const std::string& subPath, const std::string& guiName,
                               bool (*isType)(BaseGUI&)) {
    if (auto it = instantiatedGUIs.find(guiName); it != instantiatedGUIs.end()) {
        BaseGUI* gui = it->second.Get();
        // A remembered screen that is gone, being destroyed or of the wrong type is not reused; a
        // new one is built and takes over its entry.
        if (gui && !gui->GetGameObject().IsDestroying() && (!isType || isType(*gui))) return gui;
    }
    auto tpl = engine::Resources::Load<engine::Template>(resourcePath + subPath + guiName);
    if (!tpl) {
        LogError("Cant find " + guiName + ". Please check path and prefab name to instantiate this GUI.");
        return nullptr;
    }
    LogInfor("Instantiated GUI: " + guiName);
    engine::GameObject* go = engine::Resources::Instantiate(tpl, &GetTransform());
    if (!go) return nullptr;
    go->SetName(guiName);
    BaseGUI* gui = go->GetComponent<BaseGUI>();
    if (!gui || (isType && !isType(*gui))) {
        LogError("The template of " + guiName + " has no screen of that type on its root.");
        engine::GameObject::Destroy(go);
        return nullptr;
    }
    // A rebuilt screen keeps its old place, so no name is listed twice and HideAllGUI visits it
    // once.
    if (instantiatedGUIs.find(guiName) == instantiatedGUIs.end()) creationOrder_.push_back(guiName);
    instantiatedGUIs[guiName] = engine::Ref<BaseGUI>(gui);
    return gui;
}

void GUIController::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) HandleBack();
}

// A nullptr result can mean that a fade swallowed the action or that no screen took it; the caller
// cannot tell which.
BaseGUI* GUIController::HandleBack() {
    // Taken while a fade covers the screen: what is under it is on its way out.
    if (TransitionGUI* t = TransitionGUI::Ins(); t && t->IsShowing()) return nullptr;
    std::vector<std::pair<int, BaseGUI*>> open;
    for (const std::string& name : creationOrder_) {
        auto it = instantiatedGUIs.find(name);
        BaseGUI* gui = it == instantiatedGUIs.end() ? nullptr : it->second.Get();
        if (!gui || !gui->GetGameObject().ActiveInHierarchy()) continue;
        if (auto* popup = dynamic_cast<BasePopupGUI*>(gui); popup && !popup->IsOpen()) continue;  // hiding
        engine::Canvas* canvas = gui->MainCanvas();
        open.emplace_back(canvas ? canvas->sortOrder : 0, gui);
    }
    // Highest sort order first: 0, 11 and 10 are asked as 11, 10, 0. The sort is stable, so among
    // equal orders the screen created first is asked first.
    std::stable_sort(open.begin(), open.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [order, gui] : open) {
        engine::Ref<BaseGUI> alive(gui);
        if (gui->OnBack()) return alive.Get();
    }
    return nullptr;
}

void GUIController::HideAllGUI() {
    // Walks a copy, since Close runs callbacks that may create screens and grow creationOrder_,
    // which would invalidate the loop's iterators.
    std::vector<std::string> order = creationOrder_;
    for (const std::string& name : order) {
        auto it = instantiatedGUIs.find(name);
        if (it == instantiatedGUIs.end()) continue;
        if (BaseGUI* gui = it->second.Get()) gui->Close();
    }
}

std::vector<std::string>& BaseGUIExtension::Names() {
    // Built on the first call, so names can be added even during static initialisation, whatever
    // order the source files are initialised in.
    static std::vector<std::string> names;
    return names;
}

}  // namespace KeloExtension::GUI
