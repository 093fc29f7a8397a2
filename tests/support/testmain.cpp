#include "testui.h"

#include <framework/application.h>

#include <gtest/gtest.h>

#include <QString>

#include <cstdlib>

::testing::TestEventListener* makeScriptedUiListener();

int main(int argc, char** argv)
{
    // Every window is created and rendered offscreen. The numeric locale is left as the
    // environment sets it (the suite also runs under a German locale) to prove that no number
    // depends on it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    fw::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    fw::ScriptedUi::setFailureHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    ::testing::UnitTest::GetInstance()->listeners().Append(makeScriptedUiListener());
    return RUN_ALL_TESTS();
}
