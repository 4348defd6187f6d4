/*
 * Mirrors the loading pipeline's progress onto a bar and a percentage label. Injection subscribes
 * the window to the progress event, and each event then updates whichever of the two widgets is
 * set.
 */
#include "ui/windows/game/LoadingWindow.h"

#include "core/LoadingSystem.h"
#include "platform/container/Container.h"
#include "platform/io/Format.h"

namespace fl {

void LoadingWindow::Inject(Container& container) {
    BaseWindow::Inject(container);
    // Without a loading system in the container nothing is subscribed, and the widgets keep what
    // they already show.
    if (LoadingSystem* loading = container.TryResolve<LoadingSystem>())
        Construct(*loading);
}

void LoadingWindow::Construct(LoadingSystem& loading) {
    // Injected again, the window still listens once.
    loading.OnUpdateProgress.Remove(this, &LoadingWindow::UpdateProgress);
    loading.OnUpdateProgress.Add(this, &LoadingWindow::UpdateProgress);
}

void LoadingWindow::UpdateProgress(float value) {
    if (Image* bar = _progress.Get())
        bar->SetFillAmount(value);
    if (TextLabel* label = _progressText.Get())
        label->SetText(Format("{0}%", value * 100.f));
}

void LoadingWindow::Fields(FieldVisitor& v) {
    BaseWindow::Fields(v);
    v("_progress", _progress);
    v("_progressText", _progressText);
}

}  // namespace fl
