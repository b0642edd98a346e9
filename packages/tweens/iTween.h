#pragma once
// The tween library: timed moves, rotations, scales, colour and fade changes, sound changes,
// punches, shakes, looks and value tweens on a scene object, each started with a table of named
// arguments (Args.h):
//
//   iTween::MoveTo(door, Hash("y", 2.5f, "time", 2.5f, "delay", 2.0f, "islocal", true,
//                             "easetype", "linear", "oncomplete", "canTRIG", "oncompletetarget", lever));
//   iTween::ScaleTo(marker, Hash("x", 1.1f, "y", 1.1f, "time", 1.0f, "easetype", "linear",
//                                "looptype", "pingPong"));
//
// Arguments every timed operation takes:
//   "time" (seconds, default 1) or "speed" (units, degrees or volume per second; wins over time),
//   "delay" (seconds, default 0), "easetype" (EaseType or its name, default easeOutExpo),
//   "looptype" (LoopType or its name, default none), "ignoretimescale" (bool: step by real time,
//   so the tween runs at time scale 0), "name" (for StopByName), and the callbacks "onstart",
//   "onupdate", "oncomplete": an operation name sent as a message (to "on...target", default the
//   tween's object, with "on...params" as its argument) or a Callback in code.
// Each operation's own arguments are listed at its declaration. Positions, rotations and scales
// take either the whole vector ("position", "rotation", "scale", "amount") or single axes ("x",
// "y", "z"); given both, the axes win. Rotations are Euler degrees.
//
// The contract:
//   - A table with an unknown key, a value of the wrong kind, a NaN or infinite number, a path of
//     fewer than two points, a value tween without "onupdate" or a looping tween with a time of 0 is
//     refused: one error line names the operation, the tween, the key and the kinds it takes, and
//     nothing starts (the operation returns false).
//   - A time <= 0 completes at once (after the delay, if any): the end value, then onupdate and
//     oncomplete, all inside the call when there is no delay.
//   - Start values are taken when the delay ends ("from" operations jump to their start at once).
//     Then onstart runs, and a running tween of the same kind on the same object (a move, a
//     rotation, ...) is stopped: the newer one wins.
//   - Tweens step once per frame, after the frame updates, delayed calls and routines, by scaled
//     frame time (or real time with "ignoretimescale"); they wait while their object is inactive.
//   - oncomplete runs at the end of every cycle: once for a tween that does not loop, at each end
//     for loop and pingPong (which never end by themselves).
//   - A tween dies with its object: once the object is destroyed (even within the frame it was
//     destroyed in) or the tween is stopped, none of its callbacks runs again. A callback may
//     destroy its own object, stop tweens and start new ones.
//   - The "Update" operations (MoveUpdate, ...) start nothing: called each frame, each call moves
//     the property a step (frame time / "time") of the way to its value.
#include <string_view>

#include "packages/tweens/Args.h"

namespace engine {
class GameObject;
}

namespace tweens {

class iTween {
public:
    using GameObject = engine::GameObject;

    // Sound: "audiosource" (default: the object's own), "volume", "pitch".
    static bool AudioFrom(GameObject* target, const Args& args);
    static bool AudioTo(GameObject* target, const Args& args);
    static bool AudioUpdate(GameObject* target, const Args& args);
    // Colour of the object's renderers and UI graphics: "color", or "r", "g", "b", "a";
    // "namedcolorvalue"; "includechildren" (default true).
    static bool ColorFrom(GameObject* target, const Args& args);
    static bool ColorTo(GameObject* target, const Args& args);
    static bool ColorUpdate(GameObject* target, const Args& args);
    // Alpha alone: "alpha" or "amount"; "namedcolorvalue"; "includechildren".
    static bool FadeFrom(GameObject* target, const Args& args);
    static bool FadeTo(GameObject* target, const Args& args);
    static bool FadeUpdate(GameObject* target, const Args& args);
    // Turning to face "looktarget" (a point or a transform); "axis" ("x", "y" or "z") turns about
    // that axis alone.
    static bool LookFrom(GameObject* target, const Args& args);
    static bool LookTo(GameObject* target, const Args& args);
    static bool LookUpdate(GameObject* target, const Args& args);
    // Moves. To/From: "position" (a point or a transform) or "x"/"y"/"z", "islocal"; MoveTo also
    // follows "path" (points or transforms, a smooth curve through them; "movetopath", default true,
    // starts it from where the object is). Add/By: "amount" or "x"/"y"/"z" in "space" (default
    // Self). While moving: "orienttopath" (face along the way, "lookahead" default 0.05),
    // "looktarget", "looktime" (seconds to turn; 0 turns at once), "axis".
    static bool MoveAdd(GameObject* target, const Args& args);
    static bool MoveBy(GameObject* target, const Args& args);
    static bool MoveFrom(GameObject* target, const Args& args);
    static bool MoveTo(GameObject* target, const Args& args);
    static bool MoveUpdate(GameObject* target, const Args& args);
    // An impulse that swings out by "amount" (or "x"/"y"/"z") and dies away back to where it began;
    // "space" for position and rotation. The easing is always the punch curve.
    static bool PunchPosition(GameObject* target, const Args& args);
    static bool PunchRotation(GameObject* target, const Args& args);
    static bool PunchScale(GameObject* target, const Args& args);
    // Rotations. Add: "amount" degrees; By: "amount" whole turns (1 = 360 degrees); both in
    // "space". To/From: "rotation" (Euler degrees or a transform's rotation) or "x"/"y"/"z",
    // "islocal"; each angle takes the short way round.
    static bool RotateAdd(GameObject* target, const Args& args);
    static bool RotateBy(GameObject* target, const Args& args);
    static bool RotateFrom(GameObject* target, const Args& args);
    static bool RotateTo(GameObject* target, const Args& args);
    static bool RotateUpdate(GameObject* target, const Args& args);
    // Local scale. Add: plus "amount"; By: times "amount"; To/From: "scale" (a vector or a
    // transform's scale) or "x"/"y"/"z".
    static bool ScaleAdd(GameObject* target, const Args& args);
    static bool ScaleBy(GameObject* target, const Args& args);
    static bool ScaleFrom(GameObject* target, const Args& args);
    static bool ScaleTo(GameObject* target, const Args& args);
    static bool ScaleUpdate(GameObject* target, const Args& args);
    // Random jolts within "amount" (or "x"/"y"/"z") that shrink to nothing over the time, ending
    // where they began; position in world axes unless "islocal", rotation in "space".
    static bool ShakePosition(GameObject* target, const Args& args);
    static bool ShakeRotation(GameObject* target, const Args& args);
    static bool ShakeScale(GameObject* target, const Args& args);
    // Plays "audioclip" once on "audiosource" (default: the object's own) at "volume" and "pitch",
    // after "delay"; oncomplete follows at once.
    static bool Stab(GameObject* target, const Args& args);
    // "from" to "to" (both float, double, Vector2, Vector3, Color or Rect, of one kind), handing
    // each value to "onupdate" (by name: float values only, as the message's argument).
    static bool ValueTo(GameObject* target, const Args& args);

    // An operation by its name ("moveTo", "punchScale", case-insensitive): false with an error
    // line when there is none.
    static bool Run(std::string_view operation, GameObject* target, const Args& args);
    static bool HasOperation(std::string_view operation);

    // Stops every tween on `target` (its own, not its children's). No callback of theirs runs.
    static void Stop(GameObject* target);
    // Stops the tweens on `target` of one kind: "move", "rotate", "scale", "color" (and fades),
    // "audio", "look", "punch", "shake", "value", "stab".
    static void Stop(GameObject* target, std::string_view kind);
    static void StopByName(std::string_view name);
    static void Stop();
    // Tweens waiting or running, on `target` or in all.
    static int Count(GameObject* target);
    static int Count();
};

}  // namespace tweens
