// The bench binary's entry: Google Benchmark's own main, except that a benchmark that could not
// run (it called SkipWithError) makes the run fail, naming it, instead of passing unnoticed in a
// long table of figures.

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

/// The reporter the command line asks for, noting every run that ended in an error.
class FailureNoting final : public benchmark::BenchmarkReporter {
 public:
  explicit FailureNoting(benchmark::BenchmarkReporter* shown) : shown_(shown) {}

  bool ReportContext(const Context& context) override {
    shown_->SetOutputStream(&GetOutputStream());
    shown_->SetErrorStream(&GetErrorStream());
    return shown_->ReportContext(context);
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) failed_.push_back(run.benchmark_name() + ": " + run.error_message);
    }
    shown_->ReportRuns(runs);
  }
  void Finalize() override { shown_->Finalize(); }

  const std::vector<std::string>& failed() const { return failed_; }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> shown_;
  std::vector<std::string> failed_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FailureNoting reporter(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.failed().empty()) return 0;
  std::cerr << "citybus_bench: " << reporter.failed().size()
            << (reporter.failed().size() == 1 ? " benchmark" : " benchmarks") << " could not run:\n";
  for (const std::string& line : reporter.failed()) std::cerr << "  " << line << '\n';
  return 1;
}
