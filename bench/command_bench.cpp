// Every calculation command, through the real window (texts in the edits,
// the command run, the results written into the edits) and on the panel
// model alone. The window runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QTabWidget>

#include "app/application.h"
#include "app/panelform.h"
#include "app/tformmain.h"
#include "auxcalc/auxmodel.h"
#include "psr/psrmodel.h"
#include "ssr/ssrmodel.h"

namespace {

TformMain* window = nullptr;

ui::PanelForm* formOf(const core::PanelModel& panel) {
  return window->findChild<ui::PanelForm*>(
      QString::fromUtf8(panel.objectName.data(), qsizetype(panel.objectName.size())));
}

void registerPanel(const core::PanelModel& panel) {
  for (const auto& command : panel.commands) {
    const std::string name = std::string(panel.probeName) + "/" + std::string(command.probeName);
    benchmark::RegisterBenchmark(("widgets/" + name).c_str(), [&panel, &command](benchmark::State& state) {
      ui::PanelForm* form = formOf(panel);
      form->restoreInitialTexts();
      for (auto _ : state) benchmark::DoNotOptimize(form->runCommandOf(command.button));
    });
    benchmark::RegisterBenchmark(("model/" + name).c_str(), [&panel, &command](benchmark::State& state) {
      core::MemoryFieldStore store = core::freshStore(panel, U'.');
      const core::RunOptions options;
      for (auto _ : state) benchmark::DoNotOptimize(core::runCommand(command.steps, store, options));
    });
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  ui::Application app(qtArgc, argv);
  TformMain main;
  main.show();
  while (!main.panelsBuilt()) QApplication::processEvents();
  window = &main;
  for (const auto* panel : {&psr::model(), &ssr::model(), &auxcalc::model()}) registerPanel(*panel);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
