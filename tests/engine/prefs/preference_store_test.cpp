#include "engine/prefs/preference_store.h"
