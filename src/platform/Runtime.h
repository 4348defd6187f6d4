#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/events/Event.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/scene/DestroyQueue.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/AnimationSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIInputSystem.h"

namespace fl {

class IHttpClient;

// The engine side of one running game: its scene, clock, input, tweens and pending destroys.
// Backends own one and drive it frame by frame; the newest live Runtime is the current one,
// which is how engine-wide shortcuts (Destroy, tweens on the game clock) find it.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    Scene& ActiveScene() { return _scene; }
    Time& GetTime() { return _time; }
    Input& GetInput() { return _input; }
    TweenManager& Tweens() { return _tweens; }
    DestroyQueue& Destroys() { return _destroys; }
    // Screen size and safe area, as the backend (or a test) sets them.
    Screen& GetScreen() { return _screen; }
    UIInputSystem& UIInput() { return _uiInput; }
    AnimationSystem& Animations() { return _animations; }
    NavigationSystem& Navigation() { return _navigation; }

    // In play, destroys wait for the end of the frame; outside play they are immediate.
    bool IsPlaying() const { return _playing; }
    void SetPlaying(bool playing) { _playing = playing; }

    // Whether the app is in the foreground. Backends report changes (window focus, page hidden,
    // app paused); FocusChanged is raised only when the value changes.
    bool Focused() const { return _focused; }
    // Losing focus lets go of a held pointer (as a cancel, next frame): a path is not left
    // half-drawn while the app is away, and the release that never comes is not waited for.
    void SetFocused(bool focused) {
        if (focused == _focused) return;
        _focused = focused;
        if (!focused) _input.QueuePointerCancel();
        FocusChanged.Invoke(focused);
    }
    Event<bool> FocusChanged;

    // The game's frame entry points, called every frame in this order.
    void SetGameFrame(std::function<void()> tick, std::function<void()> lateTick);
    // Engine-side movers advanced after the game's late tick, after the navigation agents.
    void AddMover(std::function<void(float deltaTime)> mover);
    // The HTTP client whose answers each frame collects, after the game's late tick; none: no
    // network. Not owned.
    void SetHttpClient(IHttpClient* client) { _http = client; }
    IHttpClient* HttpClient() const { return _http; }

    // One frame: apply queued input, advance the clock, UI pointer routing (button clicks), game
    // tick, game late tick, HTTP answers, tweens on the game and unscaled clocks, animation players and particle
    // effects, movers (navigation agents first), end-of-frame destroys.
    void RunFrame(float rawDelta);

private:
    Scene _scene{"Game"};
    Time _time;
    Input _input;
    TweenManager _tweens;
    DestroyQueue _destroys;
    Screen _screen;
    UIInputSystem _uiInput{_scene, _input, _screen};
    AnimationSystem _animations;
    NavigationSystem _navigation;
    bool _playing = false;
    bool _focused = true;
    std::function<void()> _tick;
    std::function<void()> _lateTick;
    std::vector<std::function<void(float)>> _movers;
    IHttpClient* _http = nullptr;
    Runtime* _previous = nullptr;
};

}  // namespace fl
