#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "game/ui/BaseGUI.h"
#include "game/util/AutoInstantiateSingletonKelo.h"

namespace engine {
class Camera;
}

namespace KeloExtension::GUI {

// Places a screen's template in a sub-folder of GUIController::resourcePath: a screen class
// declares `static constexpr const char* GUISubPath = "Shop/";`. No screen of the game has one.
template <class T>
concept HasGUISubPath = requires {
    T::GUISubPath;
};

// Creates every screen on first request from the template resourcePath + sub path + class name,
// keeps it for the run as a child of its own persistent object, and opens and closes screens by
// type. Failures never throw: a missing template logs "[GuiController] Cant find ..." and the
// request yields nullptr.
class GUIController : public AutoInstantiateSingletonKelo<GUIController> {
public:
    void Fields(engine::FieldVisitor& v) override;

    template <class T>
    T* Open() {
        T* gui = GetGUI<T>();
        if (gui) gui->Open();
        return gui;
    }
    template <class T>
    T* Close() {
        T* gui = GetGUI<T>();
        if (gui) gui->Close();
        return gui;
    }
    template <class T>
    T* GetGUI() {
        return dynamic_cast<T*>(GetGUI(GetSubPath<T>(), ClassName(typeid(T)),
                                       [](BaseGUI& g) { return dynamic_cast<T*>(&g) != nullptr; }));
    }
    template <class T>
    static std::string GetSubPath() {
        if constexpr (HasGUISubPath<T>) {
            const char* p = T::GUISubPath;
            return p ? p : "";
        } else {
            return "";
        }
    }
    // The screen named `guiName`, created from resourcePath + subPath + guiName when needed.
    BaseGUI* GetGUI(const std::string& subPath, const std::string& guiName);
    // Closes every created screen, in creation order.
    void HideAllGUI();

    // Reads the back action (Escape; the phone's back button arrives as Escape) once per press.
    void Update() override;
    // Offers the back action to the open screens from the topmost canvas down until one takes
    // it (BaseGUI::OnBack): the top pop-up closes as its close button would, the play screen
    // opens the pause screen, the home screen asks before quitting. Returns the screen that took
    // it, or null.
    BaseGUI* HandleBack();

    void LogInfor(std::string_view content) const;
    void LogError(std::string_view content) const;

    // A class's name without namespaces (and without template arguments' namespaces).
    static std::string ClassName(const std::type_info& type);

    bool showLog = false;
    std::string resourcePath = "GUI/";
    // Handed to every created screen for camera-space canvases. The engine's canvases have no
    // camera slot yet, so it is only kept.
    engine::Ref<engine::Camera> mainCamera;
    std::map<std::string, engine::Ref<BaseGUI>> instantiatedGUIs;

private:
    BaseGUI* GetGUI(const std::string& subPath, const std::string& guiName, bool (*isType)(BaseGUI&));
    std::vector<std::string> creationOrder_;
};

// Tooling: screens register here (and with the type registry) so a tool can list them.
class BaseGUIExtension {
public:
    // Registers a concrete screen type under its class name.
    template <class T>
    static void Register() {
        std::string name = GUIController::ClassName(typeid(T));
        engine::TypeRegistry::RegisterComponent<T>(name);
        for (const std::string& n : Names()) {
            if (n == name) return;
        }
        Names().push_back(std::move(name));
    }
    // The class names of every registered concrete screen type, in no set order.
    static std::vector<std::string> AllImplements() { return Names(); }

private:
    static std::vector<std::string>& Names();
};

}  // namespace KeloExtension::GUI
