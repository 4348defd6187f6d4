// The smallest program the web build is compared with: a GLFW window with a WebGL 2 context that
// clears the canvas every animation frame, built with the game's own link settings.
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <emscripten/emscripten.h>

static GLFWwindow* window;

static void Frame(void) {
    glClearColor(0.31f, 0.61f, 0.76f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(window);
}

int main(void) {
    if (!glfwInit()) return 1;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    window = glfwCreateWindow(540, 960, "Empty", 0, 0);
    if (!window) return 1;
    glfwMakeContextCurrent(window);
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
