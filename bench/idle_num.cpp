// Big-number workload of an idle game's economy tick (with --double-floor, the same steps on
// plain doubles after it), then micro benchmarks.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/IdleNum.h"

namespace {

using Moru::IdleNum;

long long ParseSteps(const char* text) {
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    return end && *end == '\0' && n > 0 ? n : -1;
}

// The economy tick's steps on any number type: `one(v)` makes a number, `textLength(x)`
// is the length of its text. The ns a step.
template <class N, class One, class TextLength>
double TimeSteps(long long steps, One one, TextLength textLength) {
    N x = one(1), y = one(3), z = one(10), w = one(0);
    long long length = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long long i = 0; i < steps; ++i) {
        x = x + y;
        y = y * 1.0001f;
        if (x > z) z = z + x;
        w = x - y;
        benchmark::DoNotOptimize(w);
        if (i % 1000 == 0) length += static_cast<long long>(textLength(x));
    }
    const auto end = std::chrono::steady_clock::now();
    // The results must stay live, or the compiler may drop the work they come from.
    benchmark::DoNotOptimize(z);
    benchmark::DoNotOptimize(length);
    return std::chrono::duration<double, std::nano>(end - start).count() / double(steps);
}

double RunWorkload(long long steps) {
    const double ns = TimeSteps<IdleNum>(
        steps, [](int v) { return IdleNum(v, 0, 0, 0); },
        [](const IdleNum& x) { return x.ToString().size(); });
    std::printf("idle_num: %lld steps, %.2f ns/step\n", steps, ns);
    std::fflush(stdout);
    return ns;
}

// The same steps on plain doubles: the floor the big number is measured against.
void RunDoubleFloor(long long steps, double bigNumberNs) {
    const double ns = TimeSteps<double>(
        steps, [](int v) { return double(v); },
        [](double x) {
            char buf[32];
            return size_t(std::to_chars(buf, buf + sizeof buf, x).ptr - buf);
        });
    std::printf("idle_num: plain double floor %.2f ns/step; the big number takes %.1f times as long\n", ns,
                bigNumberNs / ns);
    std::fflush(stdout);
}

std::vector<IdleNum> Operands() {
    std::vector<IdleNum> v;
    for (int i = 0; i < 64; ++i)
        v.emplace_back(1 + i * 15, i % 7, (i * 37) % 1000, (i * 91) % 1000);
    return v;
}

void BM_Add(benchmark::State& state) {
    const auto v = Operands();
    size_t i = 0;
    for (auto _ : state) {
        IdleNum r = v[i & 63] + v[(i + 1) & 63];
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_Add);

void BM_MultiplyFloat(benchmark::State& state) {
    const auto v = Operands();
    size_t i = 0;
    for (auto _ : state) {
        IdleNum r = v[i & 63] * 1.0001f;
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_MultiplyFloat);

void BM_MultiplyNumbers(benchmark::State& state) {
    const auto v = Operands();
    size_t i = 0;
    for (auto _ : state) {
        IdleNum r = v[i & 63] * v[(i + 5) & 63];
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_MultiplyNumbers);

void BM_Compare(benchmark::State& state) {
    const auto v = Operands();
    size_t i = 0;
    for (auto _ : state) {
        bool r = v[i & 63] > v[(i + 3) & 63];
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_Compare);

void BM_ToString(benchmark::State& state) {
    const auto v = Operands();
    size_t i = 0;
    for (auto _ : state) {
        std::string s = v[i & 63].ToString();
        benchmark::DoNotOptimize(s);
        ++i;
    }
}
BENCHMARK(BM_ToString);

void BM_ParseStoredForm(benchmark::State& state) {
    std::vector<std::string> texts;
    for (const IdleNum& n : Operands())
        texts.push_back(n.ToStringFormat());
    size_t i = 0;
    for (auto _ : state) {
        IdleNum r(texts[i & 63]);
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_ParseStoredForm);

} // namespace

int main(int argc, char** argv) {
    long long steps = 2'000'000;
    // The first argument, when it is not a benchmark flag, is the number of steps.
    if (argc > 1 && std::strncmp(argv[1], "--", 2) != 0) {
        steps = ParseSteps(argv[1]);
        if (steps <= 0) {
            std::fprintf(stderr, "idle_num: the number of steps must be a positive whole number, not '%s'\n",
                         argv[1]);
            return 2;
        }
        for (int i = 1; i + 1 < argc; ++i)
            argv[i] = argv[i + 1];
        --argc;
    }
    // --double-floor also runs the steps on plain doubles, right after.
    bool floor = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--double-floor") == 0) {
            floor = true;
            for (int k = i; k + 1 < argc; ++k)
                argv[k] = argv[k + 1];
            --argc;
            break;
        }
    const double ns = RunWorkload(steps);
    if (floor) RunDoubleFloor(steps, ns);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
