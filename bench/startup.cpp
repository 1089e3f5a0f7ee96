// Start-up and exit of the smoke program against the least an SDL2 + OpenGL program must do to
// show a frame: start the video, open a window with a 3.3 core context, clear an off-screen
// buffer, copy it to the window once and quit. Both run as fresh processes, headless (the
// offscreen video driver, the null sound driver), each in the same fresh working folder, and
// are timed from the start of the process to its end.
//
// Usage: bench_startup [engine_smoke] [-runs N]
// Without a path, the smoke program is looked for beside this program.

#include <GL/gl.h>
#include <fcntl.h>
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kReferenceSwitch = "--reference-cycle";
constexpr int kDefaultRuns = 20;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The GL 3 calls the reference needs beyond GL 1.1, fetched as any SDL program does.
struct cFramebufferCalls {
  void (*genFramebuffers)(GLsizei, GLuint*);
  void (*bindFramebuffer)(GLenum, GLuint);
  void (*framebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint);
  void (*blitFramebuffer)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
};

template <class F>
void Fetch(F& call, const char* name) {
  call = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

// Draws the one frame; false when a call the cycle needs is missing.
bool ClearAndPresent(SDL_Window* window) {
  cFramebufferCalls gl{};
  Fetch(gl.genFramebuffers, "glGenFramebuffers");
  Fetch(gl.bindFramebuffer, "glBindFramebuffer");
  Fetch(gl.framebufferTexture2D, "glFramebufferTexture2D");
  Fetch(gl.blitFramebuffer, "glBlitFramebuffer");
  if (!gl.genFramebuffers || !gl.bindFramebuffer || !gl.framebufferTexture2D || !gl.blitFramebuffer) return false;

  constexpr GLenum kFramebuffer = 0x8D40, kReadFramebuffer = 0x8CA8, kDrawFramebuffer = 0x8CA9;
  constexpr GLenum kColourAttachment = 0x8CE0;
  GLuint texture = 0;
  GLuint framebuffer = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl.genFramebuffers(1, &framebuffer);
  gl.bindFramebuffer(kFramebuffer, framebuffer);
  gl.framebufferTexture2D(kFramebuffer, kColourAttachment, GL_TEXTURE_2D, texture, 0);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  gl.bindFramebuffer(kReadFramebuffer, framebuffer);
  gl.bindFramebuffer(kDrawFramebuffer, 0);
  gl.blitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  SDL_GL_SwapWindow(window);
  return true;
}

// The reference: one process's whole work. Exit code 0 when the frame was shown.
int RunReferenceCycle() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* window = SDL_CreateWindow("reference", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                        SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  const bool shown = context != nullptr && ClearAndPresent(window);
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return shown ? 0 : 1;
}

// Runs the program to its end with its output discarded; the time in milliseconds, or a
// negative time when it could not start or failed.
double TimeProcess(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1.0;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1.0;
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// A fresh working folder with a data folder (which keeps the smoke program's working folder
// there) and its own per-user data and lock folders.
std::filesystem::path MakeWorkingFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bench_startup_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  const std::filesystem::path folder = pattern;
  std::filesystem::create_directories(folder / "data");
  setenv("XDG_DATA_HOME", (folder / "user").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  return folder;
}

struct cOptions {
  std::string smoke;
  int runs = kDefaultRuns;
};

cOptions ReadOptions(int argc, char** argv) {
  cOptions options;
  for (int index = 1; index < argc; ++index) {
    if (std::strcmp(argv[index], "-runs") == 0 && index + 1 < argc)
      options.runs = std::max(1, std::atoi(argv[++index]));
    else
      options.smoke = argv[index];
  }
  if (options.smoke.empty())
    options.smoke = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "engine_smoke").string();
  options.smoke = std::filesystem::absolute(options.smoke).string();
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], kReferenceSwitch) == 0) return RunReferenceCycle();

  const cOptions options = ReadOptions(argc, argv);
  if (!std::filesystem::exists(options.smoke)) {
    std::fprintf(stderr, "no smoke program at %s\n", options.smoke.c_str());
    return 1;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::filesystem::path folder = MakeWorkingFolder();
  if (folder.empty() || chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "no working folder\n");
    return 1;
  }

  // Interleaved, so both see the same machine load.
  std::vector<double> reference;
  std::vector<double> smoke;
  bool failed = false;
  for (int run = 0; run < options.runs && !failed; ++run) {
    reference.push_back(TimeProcess({self, kReferenceSwitch}));
    smoke.push_back(TimeProcess({options.smoke, "-frames", "1"}));
    failed = reference.back() < 0 || smoke.back() < 0;
  }
  std::filesystem::remove_all(folder);
  if (failed) {
    std::fprintf(stderr, "a run failed (%s)\n", reference.back() < 0 ? "reference" : "smoke program");
    return 1;
  }

  const double referenceMedian = Median(reference);
  const double smokeMedian = Median(smoke);
  std::printf("runs: %d each\n", options.runs);
  std::printf("reference SDL2 + GL cycle:  median %8.1f ms (min %.1f)\n", referenceMedian,
              *std::min_element(reference.begin(), reference.end()));
  std::printf("engine_smoke -frames 1:     median %8.1f ms (min %.1f)\n", smokeMedian,
              *std::min_element(smoke.begin(), smoke.end()));
  std::printf("ratio: %.2f\n", smokeMedian / referenceMedian);
  return 0;
}
