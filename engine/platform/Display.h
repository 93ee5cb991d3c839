#pragma once

namespace engine {

// What the application loop needs from a window: platform events in, finished frames out.
// The headless run has none.
class Display {
public:
    virtual ~Display() = default;
    // Polls the platform's events (input, focus, resize); false once the user asked to quit.
    virtual bool Poll() = 0;
    // Shows the frame the Render stage drew.
    virtual void Present() = 0;
    // The display's refresh rate [Hz]; the loop paces itself to it when vsync is unavailable.
    virtual double RefreshRate() const = 0;
    // Keeps the screen from sleeping while the game runs (when the platform allows it).
    virtual void SetKeepAwake(bool /*keepAwake*/) {}
};

}  // namespace engine
