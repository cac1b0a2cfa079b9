#pragma once
// The one thread that talks to the printing system for a printer service:
// every question to the CUPS scheduler and every job's hand-over run there,
// one after the other, so that a scheduler that is slow or held still never
// stops the window. The window's thread waits for a call in a nested event
// loop: the window repaints and its handlers run meanwhile, as they would
// in a job's abort callback. Where Qt prints (no CUPS library) the calls
// run on the calling thread, as Qt's printing wants.
//
// libcups keeps its settings, its last error and its password callback per
// thread; its connections are used on this thread alone.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

class QObject;

namespace platform {

class SchedulerWorker {
  public:
    // A call on its way: its end, and what it threw.
    class Call;

    SchedulerWorker();
    // The calls still queued are dropped, the one running is told to give
    // up; one that cannot (it waits in libcups on a connection of libcups's
    // own) is left to end with the process.
    ~SchedulerWorker();
    SchedulerWorker(const SchedulerWorker&) = delete;
    SchedulerWorker& operator=(const SchedulerWorker&) = delete;

    // Starts `task` once the calls before it have ended; returns at once.
    std::shared_ptr<Call> Start(std::function<void()> task);
    // Returns once `call` has ended, rethrowing what it threw. On the
    // application's thread it waits in a nested event loop; elsewhere, or
    // before there is an application, it blocks.
    static void Wait(const std::shared_ptr<Call>& call);
    static bool Ended(const std::shared_ptr<Call>& call);
    // Runs `then` on the calling (the application's) thread from its event
    // loop once `call` has ended (on the loop's next turn when it has
    // already), as long as the object returned lives.
    static std::unique_ptr<QObject> WhenEnded(const std::shared_ptr<Call>& call,
                                              std::function<void()> then);

    // Runs `task` on the worker and waits for it: its result, or its throw.
    template <class Task> auto Run(Task task) -> std::invoke_result_t<Task&> {
        using Result = std::invoke_result_t<Task&>;
        if constexpr (std::is_void_v<Result>) {
            Wait(Start(std::move(task)));
        } else {
            auto result = std::make_shared<Result>();
            Wait(Start([result, task]() mutable { *result = task(); }));
            return std::move(*result);
        }
    }

    // Whether the calls run on a thread of their own (where CUPS is).
    bool OwnThread() const { return thread_.joinable(); }

    // Set once the worker is going (or the application quits while a call
    // is waited for): what waits on a slow scheduler gives up.
    const std::atomic<bool>& GivingUp() const { return shared_->givingUp; }

  private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::pair<std::function<void()>, std::shared_ptr<Call>>> queue;
        bool running = false; // a task is under way
        bool stopping = false;
        std::atomic<bool> givingUp{false};
    };
    static void Serve(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

class SchedulerWorker::Call {
  public:
    explicit Call(std::shared_ptr<std::atomic<bool>> givingUp);

    // Marks the call ended with `error` (null when it succeeded) and wakes
    // whoever waits for it.
    void End(std::exception_ptr error);
    // Sends `object` (on its own thread) `then` when the call ends, or at
    // once when it has; Forget takes it back before the object goes.
    void Notify(QObject* object, std::function<void()> then);
    void Forget(const QObject* object);

  private:
    friend class SchedulerWorker;
    std::shared_ptr<std::atomic<bool>> givingUp_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::exception_ptr error_;
    std::vector<std::pair<QObject*, std::function<void()>>> notify_;
};

} // namespace platform
