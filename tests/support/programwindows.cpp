/*
 * Builds the program's windows inside a given working folder and undoes all of it on destruction.
 */
#include "support/programwindows.h"

#include "app/forms.h"
#include "app/windowset.h"
#include "data/query.h"
#include "data/runquery.h"
#include "windows/form7.h"

#include <QDir>

namespace cx::test {

ProgramWindows::ProgramWindows(const QString &folder) : oldCwd_(QDir::currentPath())
{
    QDir::setCurrent(folder);
    created_ = app::createWindows(windowSet());
    if (created_)
        connectSlots();
}

ProgramWindows::~ProgramWindows()
{
    data::setBusySplash(nullptr);
    destroyWindowSet();
    QDir::setCurrent(oldCwd_);
}

void ProgramWindows::forgetStores()
{
    for (const app::SlotConnection &c : app::slotConnections()) {
        data::QuerySlot &s = slotOf(*Form7, c.slot);
        // Emptying the connection string first drops the open store, so setting it back makes the
        // next use reopen it.
        s.query.setConnectionString(QString());
        s.query.setConnectionString(c.connectionString);
    }
}

} // namespace cx::test
