// The open dialog's filter: "All files" first (selected), then every extension that opens.
#pragma once

#include <QString>

QString OpenDialogFilter();
