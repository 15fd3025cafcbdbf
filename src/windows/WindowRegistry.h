#pragma once

#include "engine/Engine.h"
#include "engine/Signal.h"
#include "windows/SceneState.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {
class SceneObject;
}

class Train;
class TrainSynthesis;

/// What an operation of the scene manager hands the window it opens: the numbers and the train
/// or merge the window is about. Each window reads what its operation gives.
struct WindowArgs {
    std::int64_t mFirst = 0;  ///< an item, a train, a prize kind, a stage
    std::int64_t mSecond = 0; ///< the train a new one was made from
    std::uint64_t mAmount = 0;
    Train* mTrain = nullptr;
    TrainSynthesis* mMerge = nullptr;
};

/// One window of the game, declared once where it lives: the scene manager opens and closes it
/// from this and knows nothing else of it.
///
/// Opening: when `mAccepts` refuses the arguments nothing happens (it says why). A window that
/// is `mSingle` and already up is not made again (`mReopen` runs on it instead, when given);
/// otherwise it is made from `mTemplate` under the interface root and `mSetUp` runs on it. Then,
/// in this order: the yard is paused (`mPausesYard`), `mAfterOpen` runs, the open sound plays and
/// the scene state becomes `mState`. A window whose template cannot be made logs one error line
/// and changes nothing else.
///
/// Closing: the windows named in `mClosesWith` and then the window itself are destroyed, the
/// yard is resumed (`mPausesYard`), `mAfterClose` runs, the scene state becomes `mStateAfter`,
/// and the close sound plays.
struct WindowDesc {
    std::string mName;                     ///< how the scene manager names it ("shop", "guide", "bonus")
    std::string mTemplate;                 ///< what it is made from ("prefabs/shop"); empty: made by someone else
    std::string mInstance;                 ///< the object's name once made; empty: the template's clone name
    std::optional<SceneState> mState;      ///< the scene state while it is up (none: unchanged)
    std::optional<SceneState> mStateAfter; ///< the scene state once it is closed (none: unchanged)
    bool mPausesYard = false;              ///< the trains and the drone ignore touches while it is up
    bool mSingle = false;                  ///< never two at a time
    bool mDeveloperOnly = false;           ///< one of the developer tools: refused in normal play
    std::string mOpenSound;                ///< empty: none
    std::string mCloseSound;               ///< empty: none
    std::vector<std::string> mClosesWith;  ///< instance names closed first when it closes
    std::function<bool(const WindowArgs&)> mAccepts;
    std::function<void(engine::SceneObject&, const WindowArgs&)> mSetUp;
    std::function<void(engine::SceneObject&)> mReopen;
    std::function<void()> mAfterOpen;
    std::function<void()> mAfterClose;

    /// The name the window's object bears once made.
    std::string InstanceName() const;
};

/// The windows every part of the game declared, by name (kept by the engine: Of). The scene
/// manager's operations open them; a part registers its windows when the game registers with
/// the engine.
class WindowRegistry {
public:
    static WindowRegistry& Of(engine::Engine& engine) { return engine.Registry<WindowRegistry>(); }

    /// Declares a window; a second one of the same name replaces the first.
    void Add(WindowDesc window);
    /// The window of that name, or null.
    const WindowDesc* Find(const std::string& name) const;

    /// A reveal of a new train is announced (at once or reserved): the book marks it as new.
    engine::Signal<std::int32_t> mTrainAnnounced;

private:
    std::map<std::string, WindowDesc> mWindows;
};
