#pragma once
// The browser as the core's platform on a page: it draws the text of the
// core's canvases (a 2D canvas of the page's script, window.shellText) and
// translates the core's texts from the page's table (window.shellTranslate).
namespace toolkit::web {

// From now on the core's texts are translated by the page, and its canvases'
// text is drawn by the browser; with textOn false no text is drawn at all
// (for comparing pixels with a run drawn without text).
void useBrowser(bool textOn);

}  // namespace toolkit::web
