/*
 * Connects an SDL window to the engine in both directions. Create opens the window, sets the
 * Screen size and gives the renderer a backend made from that window; the destructor undoes this
 * in reverse, taking the backend away before the window goes. Poll drains SDL's event queue,
 * translating keys, buttons and positions with the small helpers and queueing them on InputState,
 * while window and app events go to Screen, Runtime or Application. Present ends a frame: it may
 * write the screenshot, then swaps, then sleeps if the window has no vsync. The Runtime, the input
 * state and the renderer may each be absent, so they are tested before use.
 */
#include "engine/platform/SdlDisplay.h"

#include <SDL.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/DevicePlatform.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// The three ranges are mapped by offset: SDLK_c is 2 past SDLK_a and so becomes Key::A + 2. This
// needs the letters, digits and function keys of Key to be declared without gaps, in the same
// order as SDL's. A key with no counterpart gives Key::None.
Key KeyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the phone's back button
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        default:
            return Key::None;
    }
}

// On false `out` is left unset, so the caller must test the result before reading it.
bool PadButtonOf(Uint8 b, GamepadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = GamepadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = GamepadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = GamepadButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = GamepadButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = GamepadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = GamepadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = GamepadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            out = GamepadButton::LeftStick;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            out = GamepadButton::RightStick;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = GamepadButton::DPadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = GamepadButton::DPadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = GamepadButton::DPadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = GamepadButton::DPadRight;
            return true;
        default:
            return false;
    }
}

// Scales SDL's -32768..32767 to -1..1; the clamp is for -32768, which would come out just below
// -1. Values outside the dead zone are not rescaled: 4000 is about 0.12 and becomes 0, while 8000
// stays at about 0.24.
float StickAxis(Sint16 v) {
    float f = v / 32767.0f;
    return std::abs(f) < 0.15f ? 0.0f : glm::clamp(f, -1.0f, 1.0f);  // dead zone
}

// A phone reports its insets (the desktop's come from --safe-area and stay).
void FollowSafeArea() {
    int insets[4];
    // The array is uninitialised, so it is read only when the platform says it filled it in.
    if (DevicePlatform::Current().SafeAreaInsets(insets))
        Screen::SetSafeAreaInsets({insets[0], insets[1], insets[2], insets[3]});
}

}  // namespace

struct SdlDisplay::Data {
    Application* app = nullptr;
    std::unique_ptr<RenderWindow> window;
    // Open controllers by joystick instance id, the id that removal events carry. Each is owned
    // here and must be closed once, on removal or in the destructor.
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    // Maps SDL's finger ids to the ids given to InputState, for fingers that are down. New ids
    // count up from 1 and are not reused, so a later touch is not mistaken for an earlier one even
    // if SDL repeats its id.
    std::map<SDL_FingerID, int> fingers;
    int nextFinger = 1;
    // The last position of the left and right stick. An axis event brings only one coordinate, and
    // the other is taken from here.
    glm::vec2 sticks[2] = {glm::vec2(0), glm::vec2(0)};
    // When the last frame was due or, if it was late, shown; used only for pacing without vsync.
    std::chrono::steady_clock::time_point lastPresent = std::chrono::steady_clock::now();
    bool screenshotTaken = false;
};

SdlDisplay::SdlDisplay(Application& app) : data_(std::make_unique<Data>()) {
    data_->app = &app;
}

SdlDisplay::~SdlDisplay() {
    if (Runtime* rt = data_->app->GetRuntime()) {
        if (auto* r = rt->Get<Renderer>()) r->SetBackend(nullptr);  // before the context goes
    }
    // Controllers must be closed while their subsystem still runs, so this comes before
    // SDL_QuitSubSystem.
    for (auto& [id, pad] : data_->pads) SDL_GameControllerClose(pad);
    data_->window.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::unique_ptr<SdlDisplay> SdlDisplay::Create(Application& app) {
    const Options& o = app.GetOptions();
    RenderWindow::Settings s;
    s.width = o.windowWidth;
    s.height = o.windowHeight;
    s.fullscreen = o.fullscreen;
    std::string error;
    // Comes first because the platform's preparation has to be done before a window exists.
    DevicePlatform::Current().BeforeWindow();
    auto window = RenderWindow::Create(s, error);
    if (!window) {
        Log::Error(Str("cannot open the window: ", error));
        return nullptr;
    }
    // The constructor is private, so make_unique cannot be used here.
    std::unique_ptr<SdlDisplay> d(new SdlDisplay(app));
    d->data_->window = std::move(window);
    // Gamepads are optional: a failure is logged and the game starts without them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Info(Str("no gamepad support: ", SDL_GetError()));
    // The drawable size is in pixels and can differ from the window size asked for in the
    // settings.
    glm::ivec2 size = d->data_->window->DrawableSize();
    Screen::SetSize(size.x, size.y);
    FollowSafeArea();
    if (Runtime* rt = app.GetRuntime()) {
        if (auto* r = rt->Get<Renderer>()) r->SetBackend(d->data_->window->CreateBackend());
    }
    return d;
}

double SdlDisplay::RefreshRate() const {
    return data_->window->RefreshRate();
}

// Handles every waiting event before returning, even after SDL_QUIT, which only turns the result
// to false.
bool SdlDisplay::Poll() {
    Runtime* rt = data_->app->GetRuntime();
    InputState* input = rt ? rt->Get<InputState>() : nullptr;
    const int height = Screen::Height();
    // SDL measures y down from the top, the engine up from the bottom: at height 720, y = 20
    // becomes 700.
    auto screen = [&](float x, float y) { return glm::vec2(x, static_cast<float>(height) - y); };
    SDL_Event e;
    bool keepRunning = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                keepRunning = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Drops the repeats sent while a key is held, so one press is queued once and
                // holding F11 does not keep toggling fullscreen.
                if (e.key.repeat) break;
                Key k = KeyOf(e.key.keysym.sym);
                if (k == Key::F11 && e.type == SDL_KEYDOWN)
                    data_->window->SetFullscreen(!data_->window->IsFullscreen());
                if (input) input->QueueKey(k, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_MOUSEMOTION:
                // SDL also reports touches as mouse events under this id. They are skipped because
                // the finger events below already deliver them.
                if (input && e.motion.which != SDL_TOUCH_MOUSEID)
                    input->QueueMousePosition(screen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (!input || e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                // The position is queued before the button, so that the press or release takes
                // effect at the point of the click.
                input->QueueMousePosition(screen(e.button.x, e.button.y));
                input->QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!input) break;
                // Finger positions run from 0 to 1 across the window, y down. On a 1280x720 screen
                // (0.5, 0.25) becomes (640, 540).
                glm::vec2 p(e.tfinger.x * Screen::Width(), (1 - e.tfinger.y) * height);
                if (e.type == SDL_FINGERDOWN) {
                    int id = data_->nextFinger++;
                    data_->fingers[e.tfinger.fingerId] = id;
                    input->QueueTouchBegin(id, p);
                } else if (auto it = data_->fingers.find(e.tfinger.fingerId); it != data_->fingers.end()) {
                    if (e.type == SDL_FINGERMOTION) {
                        input->QueueTouchMove(it->second, p);
                    } else {
                        input->QueueTouchEnd(it->second, p);
                        data_->fingers.erase(it);
                    }
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // For this event `which` is a device index, but for a removal it is an instance
                // id. The pad is therefore filed under the instance id asked from its joystick.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    data_->pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = data_->pads.find(e.cdevice.which); it != data_->pads.end()) {
                    SDL_GameControllerClose(it->second);
                    data_->pads.erase(it);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                GamepadButton b;
                if (input && PadButtonOf(e.cbutton.button, b))
                    input->QueueGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                if (!input) break;
                glm::vec2* s = nullptr;
                int axis = -1;
                switch (e.caxis.axis) {
                    case SDL_CONTROLLER_AXIS_LEFTX:
                        s = &data_->sticks[0], axis = 0;
                        break;
                    case SDL_CONTROLLER_AXIS_LEFTY:
                        s = &data_->sticks[0], axis = 1;
                        break;
                    case SDL_CONTROLLER_AXIS_RIGHTX:
                        s = &data_->sticks[1], axis = 0;
                        break;
                    case SDL_CONTROLLER_AXIS_RIGHTY:
                        s = &data_->sticks[1], axis = 1;
                        break;
                    default:
                        break;
                }
                // Other axes, such as the triggers, leave `s` null and are not passed on.
                if (!s) break;
                float v = StickAxis(e.caxis.value);
                (*s)[axis] = axis == 1 ? -v : v;  // SDL's y runs down; ours up
                // The whole stick is queued, with the new coordinate beside the stored one.
                // Pushing right and then up sends (1, 0) and then (1, 1).
                input->QueueStick(s == &data_->sticks[0] ? GamepadStick::Left : GamepadStick::Right, *s);
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    glm::ivec2 size = data_->window->DrawableSize();
                    Screen::SetSize(size.x, size.y);
                    FollowSafeArea();  // a turned phone has its notch on the other side
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    // The release of a held key may go to another window once focus is lost, so
                    // everything is let go here, before the runtime hears of the change.
                    if (!focused && input) input->QueueReleaseAll();
                    if (rt) rt->SendApplicationFocus(focused);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    if (input) input->QueueReleaseAll();
                    data_->app->EnterBackground();
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    data_->app->EnterForeground();
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // On a phone the system may end the process any time after this: save now.
                if (input) input->QueueReleaseAll();
                data_->app->EnterBackground();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                data_->app->EnterForeground();
                break;
            default:
                break;
        }
    }
    return keepRunning;
}

void SdlDisplay::Present() {
    Runtime* rt = data_->app->GetRuntime();
    const Options& o = data_->app->GetOptions();
    // The picture is taken before the swap, since the back buffer's content is not defined after
    // it.
    if (rt && !o.screenshotFile.empty() && !data_->screenshotTaken &&
        rt->Clock().realTime >= o.screenshotAt) {
        // Set before writing, so there is one attempt even if it fails. The application is told
        // the outcome, which is false without a renderer, and is asked to quit either way.
        data_->screenshotTaken = true;
        auto* r = rt->Get<Renderer>();
        data_->app->ScreenshotTaken(r && r->WriteScreenshot(o.screenshotFile));
        data_->app->RequestQuit();
    }
    data_->window->Swap();
    if (!data_->window->VsyncActive()) {
        // No display pacing (offscreen, some X servers): keep to the refresh rate ourselves.
        using Clock = std::chrono::steady_clock;
        // The time one frame may take, about 16.7 ms at 60 Hz.
        auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / RefreshRate()));
        auto next = data_->lastPresent + period;
        auto now = Clock::now();
        if (next > now) std::this_thread::sleep_until(next);
        // An early frame keeps to the schedule, while a late one restarts it from now, so no burst
        // of short frames follows a stall. With a 16 ms period and the last frame at 0, being
        // ready at 10 sleeps until 16 and stores 16; being ready at 50 does not sleep and stores
        // 50.
        data_->lastPresent = std::max(next, now);
    }
}

}  // namespace engine
