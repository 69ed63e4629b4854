// The game's two typefaces, which come from npm packages, and the system's CJK face that letters some art.
import { createRequire } from 'node:module';

const { resolve } = createRequire(import.meta.url);

export const FONTS = {
  'title.ttf': resolve('@expo-google-fonts/lilita-one/400Regular/LilitaOne_400Regular.ttf'),
  'body.ttf': resolve('@expo-google-fonts/nunito/800ExtraBold/Nunito_800ExtraBold.ttf'),
};

// Not shipped: the game finds it on the system, as the art builder does.
export const CJK_FONT = '/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc';
