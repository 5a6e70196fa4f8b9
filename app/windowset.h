#pragma once
#include "app/startup.h"

class TForm7;
namespace cx::data {
struct QuerySlot;
}

// The windows of the program in the order start-up creates them.
std::vector<cx::app::WindowEntry> windowSet();

// The main window's query slot of that name (qry1 … qry4).
cx::data::QuerySlot &slotOf(TForm7 &main, const QString &name);

// Gives the main window's four query slots their connection strings in
// start-up order; opens none of them.
void connectSlots();

// Deletes the windows in the reverse order of their creation, the main window
// (whose slots the others read) last. The browser's page must be gone before
// the application ends, which takes the browser's profile with it.
void destroyWindowSet();
