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

data::QuerySlot &ProgramWindows::slot(const QString &name) { return slotOf(*Form7, name); }

void ProgramWindows::forgetStores()
{
    for (const app::SlotConnection &c : app::slotConnections()) {
        data::QuerySlot &s = slot(c.slot);
        s.query.setConnectionString(QString());
        s.query.setConnectionString(c.connectionString);
    }
}

} // namespace cx::test
