#pragma once
// The information window unit: the window class and its program-wide reference.
#include "dialog/TFormMessage.h"

// The information window while the About button shows it; null otherwise.
extern TFormMessage* FormMessage;
