#include "dialog/Message.h"

TFormMessage* FormMessage = nullptr;
