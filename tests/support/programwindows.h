#pragma once
#include <QString>

namespace cx::test {

// The program's whole window set as start-up builds it, in `folder` (which
// holds dat/ and skin/), made the working folder while the set lives as the
// program opens its stores relative to it; the main window's slots are given
// their stores, none opened yet. Going, it lets the busy splash go, deletes
// the windows and restores the working folder.
class ProgramWindows {
public:
    explicit ProgramWindows(const QString &folder);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    // Whether every window was built (an error box says why not).
    bool created() const { return created_; }

    // Every slot lets its store go: the next statement on it opens the store
    // again, as the first one of a run does.
    void forgetStores();

private:
    QString oldCwd_;
    bool created_ = false;
};

} // namespace cx::test
