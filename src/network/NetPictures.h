#pragma once
#include <QList>
#include <QPixmap>

// The twelve pictures of the sales window's network link: picture n (1 to 10) a master
// with n - 1 connected stations, 11 a slave whose link to the master is down, 12 a slave
// whose link is up.
QList<QPixmap> NetLinkPictures();
