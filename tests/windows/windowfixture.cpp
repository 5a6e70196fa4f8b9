/*
 * Builds the fixture stores, aims the two query slots at them and installs the recording splash
 * for the fixture's lifetime.
 */
#include "windowfixture.h"

#include "support/fixturestores.h"

#include <QTest>
#include <QWidget>

namespace cx::test {

// dir is declared before dat, so the temporary folder exists when the stores are written into it.
WindowFixture::WindowFixture() : dat(writeFixtureStores(dir.path()))
{
    qry3.query.setConnectionString(connectionString(dat + QStringLiteral("/lxwe.dat"), kIdiomPassword));
    qry4.query.setConnectionString(connectionString(dat + QStringLiteral("/lxwa.dat"), kClassicalPassword));
    data::setBusySplash(&splash);
}

WindowFixture::~WindowFixture() { data::setBusySplash(nullptr); }

void showAndWait(QWidget *w)
{
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
}

} // namespace cx::test
