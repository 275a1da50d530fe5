// Runs the files of a kezconv command on several threads while keeping what it prints in the
// order of the files, as if they had been done one after another. On a terminal a progress
// line (files done of the total, the current name) stands under the messages.
#pragma once

#include <functional>
#include <string>

// What one file's task printed, and whether it succeeded.
struct TaskOutcome {
    bool succeeded = true;
    std::string out;  // for standard output
    std::string err;  // for standard error, whole lines
};

struct TaskRun {
    int count = 0;    // tasks 0..count-1
    int threads = 1;  // at most this many at once
    bool progress = false;
    std::function<std::string(int)> name;  // the file of task i, for the progress line
    std::function<TaskOutcome(int)> run;   // must not print; may run on any thread
};

// Runs every task; 0 when all succeeded, else 1.
int RunTasks(const TaskRun& tasks);

// The number of threads for "-j 0": one per processor.
int DefaultThreadCount();
