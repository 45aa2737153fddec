#include "slideshow/Saver.h"

TSaverMain* SaverMain = nullptr;
