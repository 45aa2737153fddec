#include "dialog/Tolvanemain.h"

TConfigMain* ConfigMain = nullptr;
