#include "platform/readahead.h"

#include <exception>
#include <thread>
#include <utility>

namespace platform::cups {

namespace {

struct Read {
    int number = 0;
    std::thread thread;
    std::optional<QueueList> list;
    std::exception_ptr listFailure;
    std::string queue; // whose facts were read; empty when none were
    std::optional<std::optional<QueueFacts>> facts;
    std::exception_ptr factsFailure;
};

// Only the thread that made the service starts, takes and ends a read; the
// read's own thread touches nothing but its Read until it is joined. Never
// freed: a service kept to the process's end ends its read from another
// static's destructor.
Read& Ahead() {
    static Read& read = *new Read;
    return read;
}

void ReadFirstFacts(Read& read) {
    try {
        read.list = AskQueueList();
    } catch (...) {
        read.listFailure = std::current_exception();
        return;
    }
    if (read.list->names.empty())
        return;
    read.queue = read.list->names[static_cast<std::size_t>(read.list->FirstSelected())];
    try {
        read.facts = AskQueueFacts(read.queue, std::string());
    } catch (...) {
        read.factsFailure = std::current_exception();
    }
}

void Join(Read& read) {
    if (read.thread.joinable())
        read.thread.join();
}

} // namespace

int StartReadAhead() {
    static int count = 0;
    Read& read = Ahead();
    EndReadAhead(read.number);
    read.number = ++count;
    read.thread = std::thread([&read] { ReadFirstFacts(read); });
    return read.number;
}

void EndReadAhead(int number) {
    Read& read = Ahead();
    if (read.number != number)
        return;
    Join(read);
    read = Read();
}

std::optional<QueueList> TakeListReadAhead() {
    Read& read = Ahead();
    Join(read);
    if (const std::exception_ptr failure = std::exchange(read.listFailure, nullptr))
        std::rethrow_exception(failure);
    return std::exchange(read.list, std::nullopt);
}

std::optional<std::optional<QueueFacts>> TakeFactsReadAhead(const std::string& queue,
                                                            const std::string& paperName) {
    Read& read = Ahead();
    Join(read);
    std::optional<std::optional<QueueFacts>> facts = std::exchange(read.facts, std::nullopt);
    const std::exception_ptr failure = std::exchange(read.factsFailure, nullptr);
    const bool same = queue == read.queue && paperName.empty();
    read.queue.clear();
    if (!same)
        return std::nullopt;
    if (failure)
        std::rethrow_exception(failure);
    return facts;
}

} // namespace platform::cups
