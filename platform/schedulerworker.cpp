#include "platform/schedulerworker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

// How long an ending worker waits for the call under way: about what libcups
// takes to notice a request given up on (it asks its timeout callback every
// tenth of a second, and waits up to a second to send a request).
constexpr std::chrono::milliseconds kEndingWait{1500};

// Whether the calling thread is the application's, whose event loop can
// serve the window while it waits.
bool OnApplicationThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Runs `task`; what it threw, or null.
std::exception_ptr Caught(const std::function<void()>& task) {
    try {
        task();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Runs a function on its own thread once a call has ended, while it lives.
class EndWatch : public QObject {
  public:
    explicit EndWatch(std::shared_ptr<SchedulerWorker::Call> call) : call_(std::move(call)) {}
    ~EndWatch() override { call_->Forget(this); }

  private:
    std::shared_ptr<SchedulerWorker::Call> call_;
};

} // namespace

SchedulerWorker::Call::Call(std::shared_ptr<std::atomic<bool>> givingUp)
    : givingUp_(std::move(givingUp)) {}

void SchedulerWorker::Call::End(std::exception_ptr error) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
        error_ = std::move(error);
        // Posted while the list is locked: an object leaves it only under
        // the same lock, before it is gone.
        for (const auto& [object, then] : notify_)
            QMetaObject::invokeMethod(object, then, Qt::QueuedConnection);
        notify_.clear();
    }
    ended_.notify_all();
}

void SchedulerWorker::Call::Notify(QObject* object, std::function<void()> then) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (done_)
        QMetaObject::invokeMethod(object, std::move(then), Qt::QueuedConnection);
    else
        notify_.emplace_back(object, std::move(then));
}

void SchedulerWorker::Call::Forget(const QObject* object) {
    const std::lock_guard<std::mutex> lock(mutex_);
    notify_.erase(std::remove_if(notify_.begin(), notify_.end(),
                                 [object](const auto& entry) { return entry.first == object; }),
                  notify_.end());
}

SchedulerWorker::SchedulerWorker() : shared_(std::make_shared<Shared>()) {
#ifdef BRELLOC_HAVE_CUPS
    thread_ = std::thread(&SchedulerWorker::Serve, shared_);
#endif
}

SchedulerWorker::~SchedulerWorker() {
    if (!thread_.joinable())
        return;
    bool busy = false;
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stopping = true;
        shared_->givingUp = true;
        busy = shared_->running;
        shared_->queue.clear();
    }
    shared_->wake.notify_all();
    if (busy) {
        // A call that heeds the flag ends within a moment; one stuck in
        // libcups on a scheduler held still is left to end with the process.
        std::unique_lock<std::mutex> lock(shared_->mutex);
        busy = !shared_->wake.wait_for(lock, kEndingWait, [this] { return !shared_->running; });
    }
    if (busy)
        thread_.detach();
    else
        thread_.join();
}

void SchedulerWorker::Serve(const std::shared_ptr<Shared>& shared) {
    for (;;) {
        std::function<void()> task;
        std::shared_ptr<Call> call;
        {
            std::unique_lock<std::mutex> lock(shared->mutex);
            shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
            if (shared->stopping)
                return;
            task = std::move(shared->queue.front().first);
            call = std::move(shared->queue.front().second);
            shared->queue.pop_front();
            shared->running = true;
        }
        const std::exception_ptr error = Caught(task);
        task = nullptr; // what it captured goes here, on this thread
        {
            const std::lock_guard<std::mutex> lock(shared->mutex);
            shared->running = false;
        }
        shared->wake.notify_all(); // a worker being ended waits for this
        call->End(error);
    }
}

std::shared_ptr<SchedulerWorker::Call> SchedulerWorker::Start(std::function<void()> task) {
    // The call shares the worker's flag, not the worker.
    auto call =
        std::make_shared<Call>(std::shared_ptr<std::atomic<bool>>(shared_, &shared_->givingUp));
    if (!thread_.joinable()) {
        call->End(Caught(task));
        return call;
    }
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->queue.emplace_back(std::move(task), call);
    }
    shared_->wake.notify_all();
    return call;
}

bool SchedulerWorker::Ended(const std::shared_ptr<Call>& call) {
    const std::lock_guard<std::mutex> lock(call->mutex_);
    return call->done_;
}

void SchedulerWorker::Wait(const std::shared_ptr<Call>& call) {
    if (!Ended(call) && OnApplicationThread()) {
        QEventLoop loop;
        call->Notify(&loop, [&loop] { loop.quit(); });
        // The loop ends when the call does, or earlier when the application
        // is told to quit (that ends every loop): then the worker gives up
        // on a scheduler that is slow, and the call is waited for below.
        loop.exec();
        call->Forget(&loop);
        if (!Ended(call))
            *call->givingUp_ = true;
    }
    std::unique_lock<std::mutex> lock(call->mutex_);
    call->ended_.wait(lock, [&] { return call->done_; });
    if (call->error_)
        std::rethrow_exception(call->error_);
}

std::unique_ptr<QObject> SchedulerWorker::WhenEnded(const std::shared_ptr<Call>& call,
                                                    std::function<void()> then) {
    auto watch = std::make_unique<EndWatch>(call);
    call->Notify(watch.get(), std::move(then));
    return watch;
}

} // namespace platform
