<?xml version="1.0" encoding="utf-8"?>
<!-- Hidden-object pages of the diary, posted under the panel's "diary" when a scenario opens one.
     A page's lines are its text objects "text_items_0".."5" (each with a "strike" that crosses it
     out on "complete"); a child named like a location object is that object's picture; a child
     with background="true" is decoration. The paper, the strikes and the pictures take no clicks
     (collision ""): a page out of sight, or faded out after its round, keeps no click from the
     location. The panel places the pages (offscreen="true" tells the data check so). -->
<resources>
  <!-- The page of location1's search: the paper (its name in its top-left corner, above the
       lines), six lines and a picture of each of the five things to find (two of them "Coin"). -->
  <resource name="ispy_page1" type="scene_resource" offscreen="true">
    <geometry name="page_back" model="ispy_page.back" collision="" background="true" local="1 0 0 0 1 0 0 0 1 0 0 2"/>
    <text name="text_items_0" font_id="0" local="1 0 0 0 1 0 0 0 1 -100 102 0">
      <geometry name="strike" model="ispy_page.strike" collision="" local="1 0 0 0 1 0 0 0 1 80 8 -1"/>
    </text>
    <text name="text_items_1" font_id="0" local="1 0 0 0 1 0 0 0 1 -100 70 0">
      <geometry name="strike" model="ispy_page.strike" collision="" local="1 0 0 0 1 0 0 0 1 80 8 -1"/>
    </text>
    <text name="text_items_2" font_id="0" local="1 0 0 0 1 0 0 0 1 -100 38 0">
      <geometry name="strike" model="ispy_page.strike" collision="" local="1 0 0 0 1 0 0 0 1 80 8 -1"/>
    </text>
    <text name="text_items_3" font_id="0" local="1 0 0 0 1 0 0 0 1 -100 6 0">
      <geometry name="strike" model="ispy_page.strike" collision="" local="1 0 0 0 1 0 0 0 1 80 8 -1"/>
    </text>
    <text name="text_items_4" font_id="0" local="1 0 0 0 1 0 0 0 1 -100 -26 0">
      <geometry name="strike" model="ispy_page.strike" collision="" local="1 0 0 0 1 0 0 0 1 80 8 -1"/>
    </text>
    <text name="text_items_5" font_id="0" local="1 0 0 0 1 0 0 0 1 -100 -58 0">
      <geometry name="strike" model="ispy_page.strike" collision="" local="1 0 0 0 1 0 0 0 1 80 8 -1"/>
    </text>
    <geometry name="cup" model="location1.cup" collision="" local="0.6 0 0 0 0.6 0 0 0 1 -90 -120 -1"/>
    <geometry name="book" model="location1.book" collision="" local="0.6 0 0 0 0.6 0 0 0 1 -45 -120 -1"/>
    <geometry name="candle" model="location1.candle" collision="" local="0.6 0 0 0 0.6 0 0 0 1 0 -120 -1"/>
    <geometry name="coin_1" model="location1.coin_1" collision="" local="0.6 0 0 0 0.6 0 0 0 1 45 -120 -1"/>
    <geometry name="coin_2" model="location1.coin_2" collision="" local="0.6 0 0 0 0.6 0 0 0 1 90 -120 -1"/>
  </resource>
</resources>
