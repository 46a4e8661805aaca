#pragma once

// The event loop the till runs on, chosen before the application object is made.
namespace EventLoop {

// Qt's own loop rather than GLib's: GLib's is woken with a system call for every event
// posted (a label given a new text posts one to its parent), Qt's once per round of events.
// A QT_NO_GLIB the user set is left as it is; the programs the till starts keep their own.
void UseQtsOwn();

}  // namespace EventLoop
