#pragma once
#include "network/NetCommand.h"

class FrmMain;

// Every station's reaction to the command records it receives, in one place: the action
// of each command word on this station and, on a master, the relay of the record to the
// other stations (with the master's own name as sender, never back to the station it
// came from unless the word is meant for every station).
class NetDispatcher {
 public:
  // One record that arrived on element `index` of the sales window's TcpNet.
  static void Dispatch(FrmMain& main, int index, const NetCommand& command);

 private:
  static void registerStation(FrmMain& main, int index, const NetCommand& command);
  static void takeStationList(FrmMain& main, int index, const NetCommand& command);
  static void takeSentSale(FrmMain& main, int index, const NetCommand& command);
};
