/*
 * Plays the arena scene unattended and tells its course. RunArenaShowcase() steps the world, and
 * during those frames the round events reach Narrator, which writes them out and remembers the
 * current round and whether all rounds are done. Between frames the loop polls what no event here
 * reports (HUD texts, sparks, the kind of round) and steers the player through the stick axes. The
 * narrator is created before the scene is loaded, so it already listens when the first round
 * starts. Simulated time is capped, so a round that never ends leads to a failure and not to an
 * endless loop.
 */
#include "app/demo_arena.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/snapshot.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/rounds/Events/BossCountdownBegunEvent.h"
#include "game/rounds/Events/BossKilledEvent.h"
#include "game/rounds/Events/BossSpawnedEvent.h"
#include "game/rounds/Events/FinishedRoundsEvent.h"
#include "game/rounds/Events/PreperationEndEvent.h"
#include "game/rounds/Events/RoundEndEvent.h"
#include "game/rounds/Events/RoundStartEvent.h"
#include "game/rounds/RoundEventRegistration.h"
#include "game/rounds/RoundManager.h"

namespace hallpass::app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Simulated seconds: 240 s at 60 frames a second is 14400 frames.
constexpr float kMaxSeconds = 240;

// Padded to six places so the transcript lines up: 12.5 becomes " 12.50 s".
std::string At() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%6.2f s", engine::Time::time());
    return buf;
}

// There is no default case, so a compiler can warn when an enumerator is added without a phrase.
// The "?" is for a value outside the enumeration.
const char* ProgressName(RoundManager::Round::ProgressType p) {
    using P = RoundManager::Round::ProgressType;
    switch (p) {
        case P::TimeUp: return "until its time is up";
        case P::WhenTriggered: return "until the player reaches the ring";
        case P::WaitForTrigger: return "until its time is up and the player has reached the ring";
        case P::EnemiesKilled: return "until every enemy is dead";
    }
    return "?";
}

// Matches the whole name, so spawned copies have to be asked for with their "(Clone)" ending.
// Objects already being destroyed can still be visited and are left out. The flag is passed on
// inverted.
int CountNamed(const std::string& name, bool activeOnly = true) {
    int n = 0;
    engine::World::Current().ForEachObject(
        [&](engine::GameObject& o) { n += o.name() == name && !o.destroying(); }, !activeOnly);
    return n;
}

// Hears the round events the transcript tells, as a listener of the bus like any other.
class Narrator {
public:
    // Registration is the last step, when line_ and the counters are ready for a handler to use.
    // It takes *this, so a narrator must stay at one address while it listens.
    explicit Narrator(const std::function<void(const std::string&)>& line) : line_(line) { registration_.Register(*this); }

    // CurrentRoundIndex() counts from 0 and the transcript from 1, so index 0 is told as round 1.
    // Without a manager the number is 0, the same value round_ has before any round starts. The
    // main loop reads round_ to allow one trip and one picture per round, so it has to be set
    // here.
    void OnRoundStart(const RoundManager::Events::RoundStartEvent& e) {
        RoundManager::RoundManager* manager = RoundManager::RoundManager::Instance();
        const int number = manager ? manager->CurrentRoundIndex() + 1 : 0;
        const RoundManager::Round& r = *e.Round();
        std::string what = "round " + std::to_string(number) + " starts (" + std::to_string(r.Checkpoints.size()) +
                           " checkpoint" + (r.Checkpoints.size() == 1 ? "" : "s") + ", " +
                           std::to_string(r.RoundTimeInSeconds()) + " s";
        what += r.HasPreperationTime ? ", " + std::to_string(r.PreperationTime) + " s to get ready" : ", no preparation";
        if (r.BossPresent()) what += ", a boss";
        line_("  " + At() + "  " + what + "); it runs " + ProgressName(r.RoundProgressType));
        round_ = number;
        ++starts_;
    }
    void OnPreparationEnd(const RoundManager::Events::PreperationEndEvent&) { Tell("the preparation stage is over: enemies come"); }
    // The dead and the dropped are counted from the active clones in the scene at this moment,
    // while hits_ is a running sum the main loop feeds through CountHits().
    void OnRoundEnd(const RoundManager::Events::RoundEndEvent& e) {
        Tell("round " + std::to_string(round_) + " is over" + (e.HasNextRound() ? "" : ", the last one") + "; so far " +
             std::to_string(CountNamed("Remains(Clone)")) + " enemies dead, " + std::to_string(CountNamed("Coin(Clone)")) +
             " collectibles dropped, " + std::to_string(hits_) + " projectile hits");
        ++ends_;
    }
    void OnBossCountdown(const RoundManager::Events::BossCountdownBegunEvent&) { Tell("the boss countdown begins; the field is cleared"); }
    // The event may carry no boss, and then nothing is told.
    void OnBossSpawned(const RoundManager::Events::BossSpawnedEvent& e) {
        if (e.Boss()) Tell("the boss is in the arena (" + e.Boss()->name() + ")");
    }
    void OnBossKilled(const RoundManager::Events::BossKilledEvent&) { Tell("the boss is dead"); }
    // Setting finished_ is what ends the main loop; without this event the run goes on to its time
    // limit and fails.
    void OnFinished(const RoundManager::Events::FinishedRoundsEvent&) {
        Tell("every round is finished");
        finished_ = true;
    }

    void Tell(const std::string& what) { line_("  " + At() + "  " + what); }
    bool finished() const { return finished_; }
    int round() const { return round_; }
    int starts() const { return starts_; }
    void CountHits(int n) { hits_ += n; }

private:
    // Held by reference, so the caller's function has to live as long as the narrator.
    const std::function<void(const std::string&)>& line_;
    // round_ stays 0 until the first round starts, and the main loop takes no round picture before
    // then.
    int round_ = 0, starts_ = 0, ends_ = 0, hits_ = 0;
    bool finished_ = false;
    // A handler hears its event only if it is listed here; writing the method alone is not enough.
    // The member is declared last, so it is set up after the fields the handlers use and destroyed
    // before them.
    RoundManager::RoundEventRegistration<&Narrator::OnRoundStart, &Narrator::OnPreparationEnd, &Narrator::OnRoundEnd,
                                         &Narrator::OnBossCountdown, &Narrator::OnBossSpawned, &Narrator::OnBossKilled,
                                         &Narrator::OnFinished>
        registration_;
};

// The stick pushed toward `target` from `mover`; true once within `radius` (the stick let go).
bool Walk(engine::GameObject& mover, const engine::Vector3& target, float radius) {
    // Only x and y count: a difference in depth neither steers the player nor keeps it from
    // arriving.
    const engine::Vector3 d = target - mover.transform().position();
    const float distance = std::hypot(d.x, d.y);
    // This early return also keeps the divisions below from dividing by zero when the mover stands
    // exactly on the target.
    if (distance <= radius) {
        engine::Input::SetAxis("Horizontal", 0);
        engine::Input::SetAxis("Vertical", 0);
        return true;
    }
    // Dividing by the distance gives a stick position of length 1: an offset of (3, 4) has
    // distance 5 and becomes (0.6, 0.8). The axes keep their values after the call, so Walk() has
    // to be called every frame to correct the course and to let go in time.
    engine::Input::SetAxis("Horizontal", d.x / distance);
    engine::Input::SetAxis("Vertical", d.y / distance);
    return false;
}

}  // namespace

// Returns 0 once all rounds have finished, and 1 when the scene cannot be set up or the time limit
// is reached.
int RunArenaShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line) {
    // Declared first and so destroyed last, after the narrator made further down.
    engine::World world;
    engine::Log::Clear();
    engine::Input::Reset();
    if (!engine::SceneManager::LoadBuildList()) {
        line("arena: the build list cannot be read");
        return 1;
    }
    // Looked up by path, so the scene may move within the build list without a change here; -1
    // stands for not found.
    int index = -1;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        if (engine::SceneManager::ScenePath(i) == "scenes/arena.json") index = i;
    if (index < 0) {
        line("arena: scenes/arena.json is not in the build list");
        return 1;
    }
    // Must stay ahead of the scene load below, or events sent while loading would go unheard.
    Narrator narrator(line);
    if (auto err = engine::SceneManager::LoadSceneNow(index)) {
        line("arena: " + *err);
        return 1;
    }
    line("scene " + std::to_string(index) + " (scenes/arena.json, `hallpass run --scene arena`): a tile floor, the defended");
    line("object in the middle with four machine guns, enemies from the border band, five rounds. The player");
    line("is walked to the green ring by the stick's axes when a round waits for it.");

    engine::GameObject* player = world.ObjectAtPath("Player");
    engine::GameObject* exit = world.ObjectAtPath("Exit");
    if (!player || !exit) {
        line("arena: the scene has no Player or Exit");
        return 1;
    }
    // Taken before the first frame; the player is sent back here whenever it has no trip to make.
    const engine::Vector3 home = player->transform().position();
    // What each on-screen text shows, told when it changes (the clock only once a round).
    // The enemies counter changes with every arrival and death: told at most every 3 s.
    const char* texts[] = {"HUD/Round Number", "HUD/Get Ready", "HUD/Enemies Left", "HUD/Boss Countdown", "HUD/Finished"};
    // Far enough in the past that the first change of the counter is told at once: at time 0 the
    // difference is already 10 s.
    double enemiesToldAt = -10;
    // The last text told for each path. An unseen path reads as empty, so a text that starts out
    // hidden is not reported.
    std::map<std::string, std::string> shown;
    // Keyed by round number, with 100 set aside for the boss picture; that works as long as no
    // round has that number.
    std::map<int, bool> snapped;
    int lastSparks = 0;
    bool toExit = false;
    // The round whose trip is already done; 0 matches no started round.
    int tripRound = 0;
    for (int frame = 0; frame < kMaxSeconds / kFrame && !narrator.finished(); ++frame) {
        world.Frame(kFrame);
        for (const char* path : texts) {
            engine::GameObject* o = world.ObjectAtPath(path);
            auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
            // A missing object, a missing component and a disabled text all read as empty. Hiding
            // a text therefore clears its entry, and the same words are told again when they come
            // back.
            const std::string now = text && text->enabled() ? text->text : "";
            if (now == shown[path]) continue;
            const bool counter = std::string(path) == "HUD/Enemies Left";
            // Leaves shown[path] as it was, so the change stays pending. If the counter drops to 8
            // one second after a report and to 7 a second later, only the value found once 3 s
            // have passed is told.
            if (counter && engine::Time::time() - enemiesToldAt < 3) continue;
            if (counter) enemiesToldAt = engine::Time::time();
            if (!now.empty()) narrator.Tell("on screen: \"" + now + "\"");
            shown[path] = now;
        }
        const int sparks = CountNamed("Spark(Clone)");
        // Only a rise counts as hits: going from 2 sparks to 5 adds 3, and falling from 5 to 1
        // adds nothing, since those sparks have merely vanished.
        if (sparks > lastSparks) narrator.CountHits(sparks - lastSparks);
        lastSparks = sparks;

        // The player: to the ring when the round waits for it (once per round), home otherwise.
        RoundManager::RoundManager* manager = RoundManager::RoundManager::Instance();
        RoundManager::Round* round = manager ? manager->CurrentRound() : nullptr;
        using P = RoundManager::Round::ProgressType;
        // During preparation the player stays at home even if this round will need the ring.
        const bool waits = round && !round->InPreperation() &&
                           (round->RoundProgressType == P::WhenTriggered || round->RoundProgressType == P::WaitForTrigger);
        // Once the ring has been reached tripRound equals the current round, so a round that is
        // still waiting for its time does not send the player out again.
        if (waits && tripRound != narrator.round() && !toExit) {
            toExit = true;
            narrator.Tell("the player walks to the ring (stick held toward it)");
        }
        if (toExit) {
            if (Walk(*player, exit->transform().position(), 0.2f)) {
                toExit = false;
                tripRound = narrator.round();
                narrator.Tell("the player stands in the ring; then walks back");
            }
        } else {
            // Runs on every frame without a trip, so the player returns after the ring and is
            // brought back if something moves it away.
            Walk(*player, home, 0.2f);
        }

        const int r = narrator.round();
        // Waits until a bullet is in the air, so the picture shows the turrets at work. snapped[r]
        // creates a false entry the first time a round is looked up.
        if (r > 0 && !snapped[r] && CountNamed("Bullet(Clone)") > 0 && engine::Snapshot::Available()) {
            // Marked before writing, so a write that fails is reported once and not tried again on
            // every frame.
            snapped[r] = true;
            const auto file = outDir / ("20-arena-round-" + std::to_string(r) + ".png");
            if (auto err = engine::Snapshot::Write(file)) line("  snapshot: " + *err);
            else line("  snapshot: " + file.string() + " (turrets firing)");
        }
        if (!snapped[100] && CountNamed("Boss(Clone)") > 0 && CountNamed("Spark(Clone)") > 0 && engine::Snapshot::Available()) {
            snapped[100] = true;
            const auto file = outDir / "21-arena-boss.png";
            if (auto err = engine::Snapshot::Write(file)) line("  snapshot: " + *err);
            else line("  snapshot: " + file.string() + " (the boss under fire)");
        }
    }
    // The axes may still be held from the last Walk(); clearing them stops the player for the
    // closing frames and leaves no input behind for whatever runs next.
    engine::Input::Reset();
    // The loop ends for either of two reasons, and this tells the time limit from the real finish.
    if (!narrator.finished()) {
        line("arena: the rounds did not finish within " + std::to_string(int(kMaxSeconds)) + " s");
        return 1;
    }
    // Half a second more, so the last picture is not taken on the very frame the finish was
    // announced.
    for (int frame = 0; frame < 30; ++frame) world.Frame(kFrame);
    if (engine::Snapshot::Available()) {
        const auto file = outDir / "22-arena-finished.png";
        if (auto err = engine::Snapshot::Write(file)) line("  snapshot: " + *err);
        else line("  snapshot: " + file.string());
    }
    return 0;
}

}  // namespace hallpass::app
