#include "platform/ui/text.h"
