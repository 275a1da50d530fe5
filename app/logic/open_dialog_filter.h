// The open dialog's filter: "All files" first (selected), then every supported extension.
#pragma once

#include <QString>

QString OpenDialogFilter();
