#include "shell/TTundravisController.h"
