// A model header that reaches up into the dialogue: the layer check must refuse it.
#pragma once
#include "core/program.h"
