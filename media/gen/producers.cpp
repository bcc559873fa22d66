// The producers' registry, and their runs side by side: the generator draws each picture three
// times over, and one thread alone made the build wait several seconds for it.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "media/gen/mediagen.h"
#include "media/names.h"

namespace mediagen {
namespace {

std::map<std::string, Producer>& registry() {
    static std::map<std::string, Producer> all;
    return all;
}

// One producer at one scale, into a context of its own.
struct Run {
    std::size_t producer;  // its place in name order
    int scale;
};

}  // namespace

int registerProducer(const char* name, Producer producer) {
    registry()[name] = producer;
    return 0;
}

bool isPicture(std::string_view name) {
    const auto* spec = media::findSpec(name);
    return spec && media::isPicture(*spec);
}

void runProducers(Context& context, int largestScale) {
    std::vector<Producer> producers;
    for (const auto& [name, producer] : registry()) producers.push_back(producer);
    // made[scale - 1][producer]: what that run made, once it has ended.
    std::vector<std::vector<std::optional<Context>>> made(std::size_t(largestScale),
                                                          std::vector<std::optional<Context>>(producers.size()));

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Run> waiting;
    for (std::size_t i = 0; i < producers.size(); ++i) waiting.push_back({i, 1});
    std::size_t unfinished = waiting.size();
    std::exception_ptr failure;

    auto work = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return !waiting.empty() || unfinished == 0; });
            if (waiting.empty()) return;
            const Run run = waiting.front();
            waiting.pop_front();
            lock.unlock();
            std::optional<Context> part(std::in_place, context.source(), context.fontFile());
            try {
                setDrawingScale(run.scale);
                producers[run.producer](*part);
            } catch (...) {
                const std::lock_guard failed(mutex);
                if (!failure) failure = std::current_exception();
                part.reset();
            }
            lock.lock();
            // A producer that drew pictures at 1x draws them again at each larger scale: those
            // runs are the longest, so they go first, the largest first.
            const bool drew = part && std::any_of(part->emitted().begin(), part->emitted().end(),
                                                  [](const Context::Emitted& e) { return isPicture(e.name); });
            if (run.scale == 1 && drew)
                for (int scale = 2; scale <= largestScale; ++scale, ++unfinished)
                    waiting.push_front({run.producer, scale});
            made[std::size_t(run.scale - 1)][run.producer] = std::move(part);
            --unfinished;
            changed.notify_all();
        }
    };
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < threads; ++i) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    setDrawingScale(1);
    if (failure) std::rethrow_exception(failure);

    for (auto& atScale : made)
        for (auto& part : atScale)
            if (part) context.append(std::move(*part));
}

}  // namespace mediagen
