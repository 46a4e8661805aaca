#pragma once

class FrmMain;

// The sales window's work of the clock window's one-second tick: the printer message
// blink, the subtotal a second after each activity, and the dimming, then the parking in
// TimeOut.dbp and the void, of a sale left alone with the abandon mode 2 (an open
// restaurant table is closed instead, its order kept in its account).
namespace IdleService {

// Whether the system closes itself now: AutoShutOff holds the present time "hh:mm".
bool ShutOffDue();
// The blink, the subtotal and the abandoned sale, in this order. `subtotalStamp` is the
// activity stamp for which the automatic subtotal was last considered.
void Tick(FrmMain& main, float& subtotalStamp);

}  // namespace IdleService
