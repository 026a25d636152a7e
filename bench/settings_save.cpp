#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/Setting.h"

using namespace framework;
namespace fs = std::filesystem;

namespace {
std::string TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "bench-settings-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

void Fill(DefaultSettingHelper& helper) {
    // A save entry of 1 MB of JSON-like text beside the usual small settings.
    std::string save = "{\"levelNum\":1,\"blob\":\"" + std::string(1 << 20, 'x') + "\"}";
    helper.SetString("OOOOOO1", save);
    helper.SetString("Setting.Language", "English");
    helper.SetBool("Setting.MusicMuted", true);
    helper.SetFloat("Setting.MusicVolume", 0.3f);
}

// The whole save: serialise, write the temporary file, fsync, rename.
void BM_SettingsSave1MB(benchmark::State& state) {
    const std::string dir = TempDir();
    DefaultSettingHelper helper(dir + "/Settings.dat");
    Fill(helper);
    for (auto _ : state)
        if (!helper.Save()) state.SkipWithError("save failed");
    state.SetBytesProcessed(state.iterations() * int64_t(fs::file_size(dir + "/Settings.dat")));
    fs::remove_all(dir);
}
BENCHMARK(BM_SettingsSave1MB)->Unit(benchmark::kMillisecond);

// What the frame that saves pays: the container on the main thread; the file is written
// by the store's writer (waited for outside the timing).
void BM_SettingsSaveInBackground1MB(benchmark::State& state) {
    const std::string dir = TempDir();
    DefaultSettingHelper helper(dir + "/Settings.dat");
    Fill(helper);
    for (auto _ : state) {
        if (!helper.SaveInBackground()) state.SkipWithError("save failed");
        state.PauseTiming();
        if (!helper.WaitForWrites()) state.SkipWithError("write failed");
        state.ResumeTiming();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SettingsSaveInBackground1MB)->Unit(benchmark::kMicrosecond);

// Only the container encoding, without the disk: the file's image as a save makes it,
// sharing the long text rather than copying it.
void BM_SettingsSerialize1MB(benchmark::State& state) {
    DefaultSettingHelper helper("/nonexistent/Settings.dat");
    Fill(helper);
    engine::FileImage out;
    for (auto _ : state) {
        helper.Serializer().Serialize(helper.Setting(), out);
        benchmark::DoNotOptimize(&out);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(out.Size()));
}

// The same bytes copied into one string (what the image used to cost).
void BM_SettingsSerializeFlat1MB(benchmark::State& state) {
    DefaultSettingHelper helper("/nonexistent/Settings.dat");
    Fill(helper);
    std::string out;
    for (auto _ : state) {
        helper.Serializer().Serialize(helper.Setting(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(out.size()));
}
BENCHMARK(BM_SettingsSerializeFlat1MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsSerialize1MB)->Unit(benchmark::kMicrosecond);

// Reading the 1 MB file back.
void BM_SettingsLoad1MB(benchmark::State& state) {
    const std::string dir = TempDir();
    {
        DefaultSettingHelper writer(dir + "/Settings.dat");
        Fill(writer);
        writer.Save();
    }
    for (auto _ : state) {
        DefaultSettingHelper helper(dir + "/Settings.dat");
        if (!helper.Load()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(helper.Count());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(fs::file_size(dir + "/Settings.dat")));
    fs::remove_all(dir);
}
BENCHMARK(BM_SettingsLoad1MB)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
