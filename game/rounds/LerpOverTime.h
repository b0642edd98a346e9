#pragma once
// A value eased from one number to another over a span of game time (smoothstep), from the moment
// Start is called. Start again restarts it from now.
namespace RoundManager {

class LerpOverTime {
public:
    LerpOverTime(float from, float to, float duration) : t(to), f(from), d(duration) {}

    void Start();
    // `from` until started; then smoothstep from -> to at (now - start) / duration, held at `to`.
    float Value() const;
    // Seconds since Start; 0 until started.
    float ElapsedTime() const;

private:
    float startTime = 0;
    float t;  // end value
    float f;  // start value
    float d;  // duration in seconds
    bool started = false;
};

}  // namespace RoundManager
