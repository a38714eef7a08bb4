#pragma once
// The game's writable data folder (screenshots go there). The app sets it at
// start-up from the platform (on desktop SDL_GetPrefPath("nocta", "nocta"));
// tests point it at a temporary folder. Empty until set: then nothing that
// would go there is written.
#include <functional>
#include <string>
#include <string_view>

namespace nocta {

// Without a trailing separator, so file names are appended as "/name".
const std::string& DataFolder();
// A trailing '/' or '\' is dropped; an empty path unsets the folder.
void SetDataFolder(std::string_view path);

// Writers call this once they have written a file into the folder; the
// platform's hook (in the browser: a copy to the page's storage) runs then.
void DataFolderWritten();
void SetDataFolderWriteHook(std::function<void()> hook);

}  // namespace nocta
