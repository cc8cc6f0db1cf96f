// Cost of one message post, the way the model posts every frame (ProductProgress for each moving
// product): listeners 1, 4 and 16, payloads of 0 to 4 values built at the call. Reports heap
// allocations per post, which must be 0 once the bus is warm. Also a nested post, the game's
// own bus with its payload check, a text payload (which does allocate), and one delayed call from
// AddDelay to firing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/common/AllocCounter.h"
#include "game/framework/BaseSend.h"
#include "game/framework/Send.h"
#include "game/framework/TimeDelayProxy.h"

namespace {

enum class BenchMsg { Tick = 1, Inner = 2 };

class BenchBus : public BaseSend<BenchMsg, BenchBus> {};

// A listener that reads the whole payload, as a view would.
struct Reader {
    double sum = 0.0;
    void OnTick(const BoxArray& objs) {
        for (std::size_t i = 0; i < objs.size(); ++i) {
            const Boxed& box = objs[i];
            if (const int* v = box.Peek<int>()) {
                sum += *v;
            } else if (const float* f = box.Peek<float>()) {
                sum += *f;
            } else if (const double* d = box.Peek<double>()) {
                sum += *d;
            }
        }
    }
};

struct Poster {
    BenchBus* bus = nullptr;
    void OnTick(const BoxArray&) { bus->BaseSendMsg(BenchMsg::Inner, BoxArray::Empty()); }
};

void ReportAllocations(benchmark::State& state, const bench::AllocationScope& scope) {
    state.counters["allocs_per_post"] =
        benchmark::Counter(static_cast<double>(scope.Count()), benchmark::Counter::kAvgIterations);
}

// Posts with the payload built inline at the call, as senders write it.
void PostWithValues(BenchBus& bus, int values, int floor, float progress) {
    switch (values) {
        case 0:
            bus.BaseSendMsg(BenchMsg::Tick, BoxArray::Empty());
            break;
        case 1:
            bus.BaseSendMsg(BenchMsg::Tick, {floor});
            break;
        case 2:
            bus.BaseSendMsg(BenchMsg::Tick, {floor, 2.5});
            break;
        case 3:
            bus.BaseSendMsg(BenchMsg::Tick, {floor, 3, progress});
            break;
        default:
            bus.BaseSendMsg(BenchMsg::Tick, {floor, 3, progress, std::int64_t{7}});
            break;
    }
}

// Arguments: listeners, payload values.
void BM_Post(benchmark::State& state) {
    BenchBus::ResetForTests();
    BenchBus& bus = BenchBus::Instance();
    std::vector<Reader> readers(static_cast<std::size_t>(state.range(0)));
    for (Reader& r : readers) {
        bus.BaseRegisterMsg(BenchMsg::Tick, BroadcastCallBack(&r, &Reader::OnTick));
    }
    const int values = static_cast<int>(state.range(1));
    int floor = 0;
    PostWithValues(bus, values, floor, 0.5f);  // warm: the snapshot buffer reaches its size
    bench::AllocationScope allocations;
    for (auto _ : state) {
        PostWithValues(bus, values, ++floor, 0.5f);
    }
    ReportAllocations(state, allocations);
    benchmark::DoNotOptimize(readers.front().sum);
    BenchBus::ResetForTests();
}
BENCHMARK(BM_Post)->ArgsProduct({{1, 4, 16}, {0, 1, 2, 3, 4}})->ArgNames({"listeners", "values"});

// A listener that posts another message: two snapshot depths per post.
void BM_PostNested(benchmark::State& state) {
    BenchBus::ResetForTests();
    BenchBus& bus = BenchBus::Instance();
    Poster poster{&bus};
    std::vector<Reader> readers(4);
    bus.BaseRegisterMsg(BenchMsg::Tick, BroadcastCallBack(&poster, &Poster::OnTick));
    for (Reader& r : readers) {
        bus.BaseRegisterMsg(BenchMsg::Tick, BroadcastCallBack(&r, &Reader::OnTick));
        bus.BaseRegisterMsg(BenchMsg::Inner, BroadcastCallBack(&r, &Reader::OnTick));
    }
    PostWithValues(bus, 2, 0, 0.5f);
    bench::AllocationScope allocations;
    int floor = 0;
    for (auto _ : state) {
        PostWithValues(bus, 2, ++floor, 0.5f);
    }
    ReportAllocations(state, allocations);
    BenchBus::ResetForTests();
}
BENCHMARK(BM_PostNested);

// The game's bus with a real message (debug builds also check the payload against the table).
struct ProductView {
    float last = 0.0f;
    void ProductProgress(const BoxArray& _objs) { last = _objs.Get<float>(2); }
};

void BM_SendProductProgress(benchmark::State& state) {
    Send::ResetForTests();
    std::vector<ProductView> views(4);
    for (ProductView& v : views) {
        Send::RegisterMsg(SendType::ProductProgress,
                          BroadcastCallBack(&v, &ProductView::ProductProgress));
    }
    Send::SendMsg(SendType::ProductProgress, {1, 0, 0.0f});
    bench::AllocationScope allocations;
    float progress = 0.0f;
    for (auto _ : state) {
        progress += 0.001f;
        Send::SendMsg(SendType::ProductProgress, {1, 0, progress});
    }
    ReportAllocations(state, allocations);
    benchmark::DoNotOptimize(views.front().last);
    Send::ResetForTests();
}
BENCHMARK(BM_SendProductProgress);

// A text payload (ShowTopClose): strings live on the heap, so this one allocates.
void BM_PostString(benchmark::State& state) {
    BenchBus::ResetForTests();
    BenchBus& bus = BenchBus::Instance();
    Reader reader;
    bus.BaseRegisterMsg(BenchMsg::Tick, BroadcastCallBack(&reader, &Reader::OnTick));
    bus.BaseSendMsg(BenchMsg::Tick, {"ShopWindow"});
    bench::AllocationScope allocations;
    for (auto _ : state) {
        bus.BaseSendMsg(BenchMsg::Tick, {"ShopWindow"});
    }
    ReportAllocations(state, allocations);
    BenchBus::ResetForTests();
}
BENCHMARK(BM_PostString);

// One delayed call from SetData to firing, with a callback capturing one pointer (held inside
// std::function's own buffer, so the whole cycle allocates nothing).
void BM_DelayFire(benchmark::State& state) {
    TimeDelayProxy proxy;
    int calls = 0;
    int* counter = &calls;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        proxy.SetData(0.0f, [counter] { ++*counter; });
        proxy.m_Update(1 / 60.f);
    }
    state.counters["allocs_per_delay"] = benchmark::Counter(
        static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_DelayFire);

}  // namespace

BENCHMARK_MAIN();
