#pragma once
// Addresses that come from a catalogue or a web page go to the desktop's URL
// handler only when they are web addresses (http, https); a file or any other
// scheme is never handed on.

#include <QString>

// True when text was a web address and was handed to the URL handler.
bool OpenWebAddress(const QString& text);
