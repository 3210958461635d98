#pragma once
// How a long operation (a closing, a report over years) reports progress
// without knowing about windows. The desktop connects this to the main
// window's two gauges; varer-cli and tests leave it silent or print it.
#include <QString>

class Progress {
public:
    virtual ~Progress() = default;
    // gauge 0 or 1 (the main window has two); position within 0..maximum.
    virtual void start(int gauge, int maximum) = 0;
    virtual void step(int gauge, int position) = 0;
    virtual void finish(int gauge) = 0;

    // The sink in force for the run; never null (a silent one by default).
    static Progress& current();
    static void install(Progress* sink); // nullptr restores the silent one
};

// A gauge for the length of a scope: started with its maximum, advanced one
// step at a time, and finished when the scope ends, also by an exception.
class ProgressGauge {
public:
    explicit ProgressGauge(int maximum, int gauge = 0) : gauge_(gauge) { Progress::current().start(gauge_, maximum); }
    ~ProgressGauge() { Progress::current().finish(gauge_); }
    ProgressGauge(const ProgressGauge&) = delete;
    ProgressGauge& operator=(const ProgressGauge&) = delete;
    void step() { Progress::current().step(gauge_, ++position_); }
private:
    int gauge_;
    int position_ = 0;
};
