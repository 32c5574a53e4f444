/* The baseline the game's start and memory are held against: an SDL2 window drawn by the
 * software renderer, one line of text in the game's font, one present, and out.
 * bare_window WIDTH HEIGHT FONT.ttf */
#include <SDL.h>
#include <SDL_ttf.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: bare_window WIDTH HEIGHT FONT.ttf\n");
    return 2;
  }
  const int w = atoi(argv[1]), h = atoi(argv[2]);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : NULL;
  TTF_Font* font = TTF_OpenFont(argv[3], 36);
  if (renderer == NULL || font == NULL) {
    fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  const SDL_Color white = {255, 255, 255, 255};
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Crate Opener Arena", white);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
  SDL_SetRenderDrawColor(renderer, 24, 28, 51, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect at = {(w - text->w) / 2, (h - text->h) / 2, text->w, text->h};
  SDL_RenderCopy(renderer, texture, NULL, &at);
  SDL_RenderPresent(renderer);
  SDL_FreeSurface(text);
  SDL_DestroyTexture(texture);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
