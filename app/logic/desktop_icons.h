// The program's icon and the icon of its picture files, as SVG text.
#pragma once

#include <QByteArray>

QByteArray ProgramIconSvg();
QByteArray PictureIconSvg();
