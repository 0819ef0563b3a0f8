// The program: its platform services, where its settings are, the objects that keep state
// between events, and the routing of window events to the handlers of each window.
#pragma once

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Power.h"
#include "platform/Registry.h"
#include "platform/Ticks.h"
#include "platform/Ui.h"
#include "schedule/Reminder.h"
#include "schedule/Scheduler.h"
#include "settings/PasswordCodec.h"
#include "settings/Paths.h"

namespace sut {

struct Services {
    Ui& ui;
    Clock& clock;
    Files& files;
    Registry& registry;
    Power& power;
    Ticks& ticks;
};

class App final : public EventSink, public Services {
public:
    explicit App(const Services& services) : Services(services) {}
    // Its objects hold references to its members.
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    bool Handle(WindowId window, const Event& event) override;

    // Located by the first step of LoadScheduleSettings.
    SettingsFiles settings{files};
    ScrambleDraws scrambleDraws{ticks};
    // From the opening of the start prompt to the right start password. Until then the start may
    // not go on, and every close request, to the prompt or to the unseen MainWindow, ends the
    // program.
    bool awaitingStartPassword = false;
    Scheduler scheduler{ui, clock, power, settings};
    Reminder reminder{ui, power, settings};
};

// Opens MainWindow; the backend's event loop takes over after this.
void StartProgram(App& app);

}  // namespace sut
