#pragma once
// A case and its baseline timed in turn inside one benchmark loop, so a change of the machine's
// speed lands on both sides of their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ratio>
#include <string>

namespace bench {

class Alternation {
public:
    using Clock = std::chrono::steady_clock;

    // Run `work` as this iteration's case, or its baseline, adding its time to that side.
    template <class Work>
    void Case(Work&& work) { case_ += Timed(work); }
    template <class Work>
    void Baseline(Work&& work) { baseline_ += Timed(work); }

    double CaseSeconds() const { return std::chrono::duration<double>(case_).count(); }
    double BaselineSeconds() const { return std::chrono::duration<double>(baseline_).count(); }

    // Each side's mean per iteration in `Unit` (std::micro: µs) under its counter's name, and
    // case ÷ baseline as "ratio".
    template <class Unit>
    void Report(benchmark::State& state, const std::string& caseName, const std::string& baselineName) const {
        const double n = static_cast<double>(state.iterations());
        state.counters[caseName] = std::chrono::duration<double, Unit>(case_).count() / n;
        state.counters[baselineName] = std::chrono::duration<double, Unit>(baseline_).count() / n;
        state.counters["ratio"] = CaseSeconds() / BaselineSeconds();
    }

private:
    template <class Work>
    static Clock::duration Timed(Work& work) {
        const auto t0 = Clock::now();
        work();
        return Clock::now() - t0;
    }

    Clock::duration case_{}, baseline_{};
};

}  // namespace bench
