#pragma once
// The window set: one global instance per window class, created once at
// start-up in a fixed order (app/windowset.cpp) and kept until the event
// loop ends; nullptr before and after, and in tests that build a window on
// its own. A window unit that opens or prepares another window includes that
// window's header and calls its instance. Start-up also records every window
// under its class name in the registry below, for code that knows a window
// only by that name.

#include <QString>

class QWidget;

class TForm1;  // word dictionary
class TForm2;  // busy splash
class TForm4;  // idioms, sayings and riddles
class TForm5;  // character dictionary
class TForm6;  // classical words and antonyms
class TForm7;  // main window
class TForm8;  // collection statistics
class TForm9;  // online dictionary
class TForm10; // stroke order

extern TForm1 *Form1;
extern TForm2 *Form2;
extern TForm4 *Form4;
extern TForm5 *Form5;
extern TForm6 *Form6;
extern TForm7 *Form7;
extern TForm8 *Form8;
extern TForm9 *Form9;
extern TForm10 *Form10;

namespace cx::app {

// Records window under its class name ("TForm4"); the start-up routine does
// this for every window it creates. Passing nullptr forgets the name.
void registerWindow(const QString &className, QWidget *window);
// The window of that class, or nullptr while none was created.
QWidget *window(const QString &className);

// Shows a window the way the main window opens its targets: visible and in
// front, not modal.
void showWindow(QWidget *window);

} // namespace cx::app
